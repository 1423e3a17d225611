#!/usr/bin/env python3
"""Writes docs/accuracy.md (to standard output): VELNARO's own figures, printed by the
accuracy probe (argument 1) from the program's computing code, beside independent
references: IAPWS-95 for water (iapws), the exact root of the Colebrook equation and
other friction laws (fluids), the 1976 standard atmosphere and Sutherland's law for
air (fluids). Every input is fixed, so the page comes out the same on every run."""
import functools
import math
import subprocess
import sys
import warnings

from fluids.atmosphere import ATMOSPHERE_1976, M0, R
from fluids.friction import Churchill_1977, Colebrook, Haaland, Swamee_Jain_1976
from iapws import IAPWS95

warnings.filterwarnings("ignore")  # iapws warns about every extrapolated state

MMHG = 133.322387415  # Pa
R_AIR = R / (M0 / 1000.0)  # J/(kg K), dry air of the standard atmosphere
ATM = 0.101325  # MPa
LAST_PASS_WIDTH = (0.5 - 0.001) / 2**16  # the bisection's final interval


# --- the program's figures ------------------------------------------------------

def probe(requests):
    """The answers of the program to `requests` (tuples: kind, numbers...)."""
    text = "".join(" ".join([r[0]] + [repr(float(x)) for x in r[1:]]) + "\n" for r in requests)
    out = subprocess.run([sys.argv[1]], input=text, capture_output=True, text=True, check=True)
    lines = out.stdout.splitlines()
    if len(lines) != len(requests):
        sys.exit("write_accuracy: the probe answered %d of %d requests" % (len(lines), len(requests)))
    for request, line in zip(requests, lines):
        if line.startswith("error"):
            sys.exit("write_accuracy: the program refused %s: %s" % (request, line))
    return [[float(w) for w in line.split()] for line in lines]


# --- references -----------------------------------------------------------------

@functools.lru_cache(maxsize=None)
def colebrook(re, ed):
    """The exact root of the Colebrook equation (fluids, in 50-digit arithmetic)."""
    return Colebrook(re, ed, tol=0)


def water_reference(t):
    """Density kg/m3 and kinematic viscosity cSt of liquid water by IAPWS-95: at 1 atm
    below 100 C, saturated liquid from 100 C on (where 1 atm would boil it)."""
    w = IAPWS95(T=t + 273.15, P=ATM) if t < 100 else IAPWS95(T=t + 273.15, x=0)
    return w.rho, w.nu * 1e6


def air_reference(t, h):
    """Density kg/m3 (ideal gas at the standard atmosphere's pressure at altitude h m)
    and kinematic viscosity m2/s (Sutherland's law of the 1976 standard atmosphere)."""
    rho = ATMOSPHERE_1976(h).P / (R_AIR * (t + 273.15))
    return rho, ATMOSPHERE_1976.viscosity(t + 273.15) / rho


def loss_reference(d_mm, velocity, rho, nu, roughness_micron):
    """Loss per metre (Pa/m) with the exact Colebrook root (64/Re up to Re 2100)."""
    re = velocity * d_mm / 1000.0 / nu
    lam = 64.0 / re if re <= 2100 else colebrook(re, roughness_micron / 1000.0 / d_mm)
    return lam / (d_mm / 1000.0) * rho * velocity**2 / 2.0


def mean_velocity(q, area_mm2):
    return q / 3600.0 / (area_mm2 * 1e-6)


# --- formatting -----------------------------------------------------------------

def pct(x, decimals=2):
    s = "%+.*f" % (decimals, 100.0 * x)
    return s.replace("+0." + "0" * decimals, "0." + "0" * decimals).replace(
        "-0." + "0" * decimals, "0." + "0" * decimals)


def num(x, decimals):
    return "{:,.{}f}".format(x, decimals)


def sci(x):
    return "{:.2g}".format(x).replace("e-0", "e-").replace("e+0", "e")


def reynolds_text(re):
    if re >= 1e5:
        return "1e%d" % round(math.log10(re)) if abs(re - 10 ** round(math.log10(re))) < 1 else sci(re)
    return num(re, 0)


def table(head, rows, text_columns=1):
    """A Markdown table: the first text_columns columns left-aligned, numbers right."""
    align = [":---" if k < text_columns else "---:" for k in range(len(head))]
    lines = ["| " + " | ".join(head) + " |", "|" + "|".join(align) + "|"]
    lines += ["| " + " | ".join(r) + " |" for r in rows]
    return "\n".join(lines)


def largest(cases, key):
    """The case with the largest |key(case)|."""
    return max(cases, key=lambda c: abs(key(c)))


page = []


def out(*parts):
    page.extend(parts)


# --- water ----------------------------------------------------------------------

REF_PIPE = (20.0, 1.13, 45.0)  # inner diameter mm, flow m3/h (about 1 m/s), roughness micron


def water_rows(temperatures):
    props = probe([("water", t) for t in temperatures])
    losses = probe([("pipe", REF_PIPE[0], REF_PIPE[1], t, REF_PIPE[2]) for t in temperatures])
    rows = []
    for t, (rho, nu), loss in zip(temperatures, props, losses):
        rho_ref, nu_ref = water_reference(t)
        v = mean_velocity(REF_PIPE[1], math.pi * REF_PIPE[0] ** 2 / 4.0)
        loss_ref = loss_reference(REF_PIPE[0], v, rho_ref, nu_ref * 1e-6, REF_PIPE[2])
        rows.append(dict(t=t, rho=rho, rho_ref=rho_ref, nu=nu, nu_ref=nu_ref,
                         e_rho=rho / rho_ref - 1, e_nu=nu / nu_ref - 1, e_loss=loss[3] / loss_ref - 1))
    return rows


def water_table(rows):
    return table(["T °C", "ρ program", "ρ IAPWS-95", "error %", "ν program cSt", "ν IAPWS-95",
                  "error %", "loss error %"],
                 [[num(r["t"], 0), num(r["rho"], 2), num(r["rho_ref"], 2), pct(r["e_rho"], 3),
                   num(r["nu"], 4), num(r["nu_ref"], 4), pct(r["e_nu"]), pct(r["e_loss"])]
                  for r in rows])


def water_section():
    grid = water_rows([float(t) for t in range(0, 101, 2)])
    shown = [r for r in grid if r["t"] % 10 == 0]
    beyond = water_rows([110.0, 120.0, 150.0, 200.0])
    rho_max = largest(grid, lambda r: r["e_rho"])
    nu_max = largest(grid, lambda r: r["e_nu"])
    loss_max = largest(grid, lambda r: r["e_loss"])
    out("## Water: density and kinematic viscosity",
        "",
        "The program's polynomials against IAPWS-95 (liquid at 1 atm; saturated liquid from "
        "100 °C; viscosity by the IAPWS 2008 formulation at that density, as python3-iapws "
        "gives it); the last column is the whole loss per metre of a 20 mm pipe at 1.13 m³/h "
        "(1 m/s), 45 µm, against the same loss with IAPWS-95 properties and the exact Colebrook "
        "root.",
        "",
        water_table(shown),
        "",
        "Largest error from 0 to 100 °C (every 2 °C): density %s %% at %s °C, viscosity %s %% "
        "at %s °C, loss %s %% at %s °C." % (
            pct(rho_max["e_rho"], 3), num(rho_max["t"], 0), pct(nu_max["e_nu"]),
            num(nu_max["t"], 0), pct(loss_max["e_loss"]), num(loss_max["t"], 0)),
        "",
        "Beyond 100 °C the water window warns that the water properties are valid from 0 to "
        "100 °C and then computes with the same polynomials (below 0 °C water is ice):",
        "",
        water_table(beyond),
        "")


# --- water and glycol -----------------------------------------------------------

# Published figures by mass fraction (%) of glycol: at each temperature (C) the density
# kg/m3, the dynamic viscosity mPa s and the specific heat J/(kg K), None where the table
# gives none, and the freezing point C. Each figure is copied as its table prints it.
#
# Propylene glycol: the "Glycol Design Data" of the Airedale DeltaChill chiller manual
# (an inhibited fluid; 0.1 kg/m3, 0.01 kJ/(kg K); no viscosity).
PROPYLENE_TABLE = {
    20: {"freezing": -7.1, 0: (1025.8, None, 3930), 20: (1019.0, None, 3970),
         40: (1010.2, None, 4020)},
    30: {"freezing": -12.7, 0: (1036.2, None, 3790), 20: (1028.4, None, 3850),
         40: (1018.4, None, 3900)},
    40: {"freezing": -21.1, 0: (1045.1, None, 3640), 20: (1036.2, None, 3700),
         40: (1025.3, None, 3770)},
}
# Ethylene glycol: the CRC Handbook of Chemistry and Physics, "Concentrative properties of
# aqueous solutions" (all at 20 C; density 0.0001 g/cm3, viscosity 0.001 mPa s, the
# freezing point as its depression below pure water's, 0.01 C; no specific heat). Its
# rows step 28, 32 % about 30 %, so 30 % has no figures.
ETHYLENE_TABLE = {
    20: {"freezing": -7.93, 20: (1024.1, 1.661, None)},
    40: {"freezing": -23.84, 20: (1051.4, 2.832, None)},
}
# Where those two tables have no figure: the SI tables of aqueous ethylene and propylene
# glycol of the ASHRAE Handbook - Fundamentals (chapter "Physical properties of secondary
# coolants (brines)", Dow's data for its inhibited glycols), by mass, every 5 C, as the
# open EnergyPlus source reprints them in its default glycol data (FluidProperties.cc);
# density 0.01 kg/m3, viscosity 0.01 mPa s (printed there in Pa s), specific heat
# 1 J/(kg K), kept as printed text so that a trailing zero stays. The chiller maker's
# propylene table above is this table rounded. None: frozen, the table has no figure.
# Order of each tuple: GLYCOL_TEMPERATURES.
ASHRAE_TABLE = {
    "propylene": {
        20: {"density": (None, "1025.84", "1019.01", "1010.16", "986.44"),
             "viscosity": (None, "4.05", "2.02", "1.18", "0.56"),
             "specific_heat": (None, "3929", "3973", "4016", "4104")},
        30: {"density": ("1039.42", "1036.24", "1028.35", "1018.42", "992.42"),
             "viscosity": ("11.87", "7.08", "3.06", "1.63", "0.70"),
             "specific_heat": ("3765", "3793", "3848", "3903", "4013")},
        40: {"density": ("1048.79", "1045.12", "1036.24", "1025.30", "997.25"),
             "viscosity": ("23.27", "12.37", "4.57", "2.21", "0.88"),
             "specific_heat": ("3603", "3636", "3702", "3768", "3900")},
    },
    "ethylene": {
        20: {"density": (None, "1035.67", "1029.72", "1021.83", "1000.21"),
             "viscosity": (None, "3.02", "1.65", "1.06", "0.55"),
             "specific_heat": (None, "3769", "3815", "3861", "3953")},
        30: {"density": ("1054.31", "1051.78", "1045.25", "1036.78", "1014.00"),
             "viscosity": ("6.19", "4.15", "2.20", "1.34", "0.65"),
             "specific_heat": ("3560", "3589", "3645", "3702", "3816")},
        40: {"density": ("1069.63", "1066.80", "1059.68", "1050.62", "1026.65"),
             "viscosity": ("9.06", "5.83", "2.96", "1.77", "0.82"),
             "specific_heat": ("3367", "3401", "3468", "3535", "3669")},
    },
}
GLYCOL_FRACTIONS = (20.0, 30.0, 40.0)
GLYCOL_TEMPERATURES = (-10.0, 0.0, 20.0, 40.0, 80.0)


def as_published(x):
    """A published figure (a number, or its printed text) with as many decimals as its
    table prints."""
    text = x if isinstance(x, str) else repr(x)
    return num(float(text), len(text.split(".")[1]) if "." in text else 0)


def beside(program, published, decimals, marked=False):
    """The program's figure, the table's (in italics when `marked`) and their difference
    in %, "-" where the table has no figure."""
    if published is None:
        return [num(program, decimals), "-", "-"]
    shown = as_published(published)
    return [num(program, decimals), "*%s*" % shown if marked else shown,
            pct(program / float(published) - 1)]


def reference(which, x, t, k):
    """The published figure k (0 density, 1 viscosity, 2 specific heat) at x %, t C and
    whether it is the ASHRAE table's: the first tables' where they have one, else
    ASHRAE's."""
    first = (PROPYLENE_TABLE if which == 1 else ETHYLENE_TABLE).get(int(x), {})
    figure = first.get(int(t), (None, None, None))[k]
    if figure is not None:
        return figure, False
    ashrae = ASHRAE_TABLE["propylene" if which == 1 else "ethylene"].get(int(x))
    if ashrae is None:
        return None, False
    key = ("density", "viscosity", "specific_heat")[k]
    figure = ashrae[key][GLYCOL_TEMPERATURES.index(t)]
    return figure, figure is not None


def glycol_table(which, worst):
    """The glycol's table; `worst` gathers, per property, the largest difference from
    the ASHRAE table (difference, fraction, temperature)."""
    cases = [(x, t) for x in GLYCOL_FRACTIONS for t in GLYCOL_TEMPERATURES]
    answers = probe([("glycol", which, x, t) for x, t in cases])
    rows = []
    for (x, t), (rho, mu, cp, tf) in zip(cases, answers):
        ref_tf = (PROPYLENE_TABLE if which == 1 else ETHYLENE_TABLE).get(int(x), {}).get(
            "freezing")
        row = [num(x, 0), num(t, 0), num(tf, 1)]
        # 13 columns: fraction, temperature, freezing point, density (3), viscosity (3),
        # specific heat (3), the table's freezing point.
        if t <= tf:
            row += ["gela"] + ["-"] * 8
        else:
            for k, (value, decimals) in enumerate(((rho, 1), (mu, 3), (cp, 0))):
                figure, marked = reference(which, x, t, k)
                row += beside(value, figure, decimals, marked)
                if marked:
                    diff = value / float(figure) - 1
                    if abs(diff) > abs(worst.get(k, (0.0,))[0]):
                        worst[k] = (diff, x, t)
        rows.append(row + [as_published(ref_tf) if ref_tf is not None else "-"])
    return table(["% in massa", "T °C", "gela a °C", "ρ program", "ρ table", "diff %",
                  "μ program mPa s", "μ table", "diff %", "c program J/(kg K)", "c table",
                  "diff %", "gela a (table)"],
                 rows, text_columns=0)


def glycol_section():
    worst = {"propilenico": {}, "etilenico": {}}
    propylene = glycol_table(1, worst["propilenico"])
    ethylene = glycol_table(0, worst["etilenico"])

    def worst_text(glycol, k):
        diff, x, t = worst[glycol][k]
        return "%s %% (%s %%, %s °C)" % (pct(diff, 1), num(x, 0), num(t, 0))

    out("## Water and glycol: density, viscosity, specific heat and freezing point",
        "",
        "The program's mixtures are Melinder's correlations (Properties of Secondary Working "
        "Fluids for Indirect Systems, IIR 2010), stated from the freezing point to 100 °C and up "
        "to 60 % glycol by mass. Propylene glycol is set against the glycol design data of a "
        "chiller maker's manual (Airedale DeltaChill, by mass, 0 to 45 °C): its fluid is "
        "inhibited, and its additives make it some 0.4 % denser than the pure glycol the "
        "correlations fit; that table gives no viscosity. Ethylene glycol is set against the "
        "CRC Handbook of Chemistry and Physics (\"Concentrative properties of aqueous "
        "solutions\", pure glycol by mass, at 20 °C only): density, viscosity and the "
        "freezing point (its depression below pure water) at 20 and 40 %; it has no row at "
        "30 % and no specific heat. Every other figure, in italics, is the ASHRAE Handbook - "
        "Fundamentals' (SI tables of the chapter on secondary coolants, Dow's data for its "
        "inhibited glycols, every 5 °C; density to 0.01 kg/m³, viscosity to 0.01 mPa s, "
        "specific heat to 0.001 kJ/(kg K)), as the open EnergyPlus source reprints them in "
        "its default glycol data. The chiller maker's propylene table is that table rounded "
        "and calls it by mass, and the tables are read by mass here: a design manual "
        "reprinting the inch-pound edition heads its columns \"by volume\", but the "
        "ethylene rows begin at the first 5 °C step above the freezing point of that mass "
        "fraction, and its viscosity at 20 % and 20 °C is the CRC Handbook's by mass within "
        "0.7 %. The ASHRAE figures stay as printed and the correlations as Melinder gives "
        "them: where they differ by more than the table's precision, the difference is "
        "shown as it is (the inhibited fluids against the pure glycol, and two fits). "
        "Largest against the ASHRAE table: propylene glycol " + worst_text("propilenico", 0) +
        " in density, " + worst_text("propilenico", 1) + " in viscosity, " +
        worst_text("propilenico", 2) + " in specific heat; ethylene glycol " +
        worst_text("etilenico", 0) + " in density, " + worst_text("etilenico", 1) +
        " in viscosity, " + worst_text("etilenico", 2) + " in specific heat. The ASHRAE "
        "table gives no freezing point and the CRC Handbook none at 30 %: there \"-\". "
        "\"gela\": the mixture is frozen, and a circuit at that temperature is refused.",
        "",
        "Propylene glycol:",
        "",
        propylene,
        "",
        "Ethylene glycol:",
        "",
        ethylene,
        "")


# --- friction factor ------------------------------------------------------------

def friction_section():
    res = [2100.0 * (1 + 1e-9)] + [2100.0 * 10 ** (j / 10.0) for j in range(1, 47)] + [1e8]
    eds = [0.0] + [10 ** (-6 + j / 3.0) for j in range(0, 15)] + [0.05]
    cases = [(re, ed) for re in res for ed in eds]
    lam = probe([("friction", re, ed) for re, ed in cases])
    err = {c: l[0] / colebrook(*c) - 1 for c, l in zip(cases, lam)}
    worst = largest(list(err), lambda c: err[c])
    diff = {c: l[0] - colebrook(*c) for c, l in zip(cases, lam)}
    abs_worst = largest(cases, lambda c: diff[c])
    abs_err = diff[abs_worst]
    smallest = colebrook(1e8, 0.0)

    shown_re = [2500.0, 4000.0, 1e4, 1e5, 1e6, 1e7, 1e8]
    shown_ed = [0.0, 1e-5, 1e-4, 1e-3, 1e-2, 0.05]
    shown = [(re, ed) for re in shown_re for ed in shown_ed]
    lam_shown = probe([("friction", re, ed) for re, ed in shown])
    cell = {c: l[0] / colebrook(*c) - 1 for c, l in zip(shown, lam_shown)}
    out("## Friction factor: the 16-pass bisection against the exact Colebrook root",
        "",
        "Error of the program's λ in % of λ, which is the error in % of the loss per metre "
        "(rows: Reynolds number; columns: relative roughness).",
        "",
        table(["Re"] + ["ε/D " + (sci(e) if e else "0") for e in shown_ed],
              [[reynolds_text(re)] + [pct(cell[(re, ed)], 3) for ed in shown_ed]
               for re in shown_re]),
        "",
        "Over %d cases (Re just above 2,100 to 1e8, 10 a decade; ε/D 0 and 1e-6 to 0.05, 3 a decade) the "
        "largest error is %s %% of the loss at Re %s, ε/D %s, and the largest in λ is %s at "
        "Re %s, ε/D %s; the last interval's width, %s, bounds the error in λ, which is at most "
        "%s %% of the smallest λ of the range (%s at Re 1e8, smooth)." % (
            len(cases), pct(err[worst], 3), reynolds_text(worst[0]),
            sci(worst[1]) if worst[1] else "0", "%+.2e" % abs_err, reynolds_text(abs_worst[0]),
            sci(abs_worst[1]) if abs_worst[1] else "0", "%.2e" % LAST_PASS_WIDTH,
            "%.2f" % (100.0 * LAST_PASS_WIDTH / smallest), "%.5f" % smallest),
        "")

    eds_jump = [0.0, 1e-3, 1e-2, 0.05]
    above = probe([("friction", 2100.0 * (1 + 1e-9), ed) for ed in eds_jump])
    laminar = probe([("friction", 2100.0, ed) for ed in eds_jump])
    at_3000 = probe([("friction", 3000.0, ed) for ed in eds_jump])
    rows = []
    above_churchill = []
    for ed, lo, hi, p3 in zip(eds_jump, laminar, above, at_3000):
        above_churchill.append(p3[0] / Churchill_1977(3000.0, ed) - 1)
        rows.append([sci(ed) if ed else "0", "%.4f" % lo[0], "%.4f" % hi[0], pct(hi[0] / lo[0] - 1, 0),
                     "%.4f" % Churchill_1977(2100.0, ed), "%.4f" % p3[0],
                     "%.4f" % Churchill_1977(3000.0, ed)])
    out("At Re 2,100 the program goes from 64/Re to the Colebrook root with no transition zone, "
        "so at the same flow the loss per metre jumps by the percentage shown, where a law with "
        "a transition zone (Churchill 1977, fluids) is continuous and at Re 3,000 lies %s to %s %% "
        "below the program." % ("%.0f" % (100 * (1 - 1 / (1 + min(above_churchill)))),
                                "%.0f" % (100 * (1 - 1 / (1 + max(above_churchill))))),
        "",
        table(["ε/D", "λ at 2,100", "λ just above", "loss jump %", "Churchill 2,100",
               "λ at 3,000", "Churchill 3,000"], rows),
        "")


# --- air ------------------------------------------------------------------------

def air_section():
    temps = [float(t) for t in range(-20, 61)]
    alts = [float(h) for h in range(0, 3001, 50)]
    grid = [(t, h) for h in alts for t in temps]
    props = dict(zip(grid, probe([("air", t, h) for t, h in grid])))
    ref = {(t, h): air_reference(t, h) for t, h in grid}
    e_rho = {c: props[c][0] / ref[c][0] - 1 for c in grid}
    e_nu = {c: props[c][1] / ref[c][1] - 1 for c in grid}
    rho_worst = largest(grid, lambda c: e_rho[c])
    nu_worst = largest(grid, lambda c: e_nu[c])
    nu_sea = [c for c in grid if c[1] == 0.0]
    nu_sea_worst = largest(nu_sea, lambda c: e_nu[c])

    shown_t = [-20.0, 0.0, 20.0, 40.0, 60.0]
    rows = []
    for h in [0.0, 500.0, 1000.0, 1500.0, 2000.0, 2500.0, 3000.0]:
        p_table = props[(20.0, h)][0] * (20.0 + 273) / 353 * 760
        rows.append([num(h, 0), num(p_table, 1), num(ATMOSPHERE_1976(h).P / MMHG, 1)] +
                    [pct(e_rho[(t, h)]) for t in shown_t])
    out("## Air: density and viscosity",
        "",
        "Density: the program's barometric table and 353·(p/760)/(T+273) against the ideal gas "
        "(R = %.2f J/(kg·K)) at the 1976 standard atmosphere's pressure; error in %% by "
        "temperature." % R_AIR,
        "",
        table(["altitude m", "p table mmHg", "p standard mmHg"] +
              ["%s °C" % num(t, 0) for t in shown_t], rows),
        "",
        "Largest density error from -20 to 60 °C (every 1 °C) and 0 to 3,000 m (every 50 m): "
        "%s %% at %s °C, %s m." % (pct(e_rho[rho_worst]), num(rho_worst[0], 0),
                                  num(rho_worst[1], 0)),
        "")

    shown_h = [0.0, 1000.0, 2000.0, 3000.0]
    rows = [[num(t, 0), num(props[(t, 0.0)][1] * 1e6, 3), num(ref[(t, 0.0)][1] * 1e6, 3)] +
            [pct(e_nu[(t, h)], 1) for h in shown_h] for t in [float(x) for x in range(-20, 61, 10)]]
    out("Kinematic viscosity: the program's cubic in T (the same at every altitude) against "
        "Sutherland's law (1976 standard atmosphere) divided by the reference density above; "
        "error in % by altitude.",
        "",
        table(["T °C", "ν program cSt", "ν Sutherland 0 m"] +
              ["%s m" % num(h, 0) for h in shown_h], rows),
        "",
        "Largest viscosity error: %s %% at sea level (at %s °C); %s %% over the whole range "
        "(at %s °C, %s m), because the kinematic viscosity rises as the density falls with "
        "altitude and the program's does not." % (
            pct(e_nu[nu_sea_worst]), num(nu_sea_worst[0], 0), pct(e_nu[nu_worst], 1),
            num(nu_worst[0], 0), num(nu_worst[1], 0)),
        "")


# --- rectangular ducts ----------------------------------------------------------

DUCT_B = 200
DUCT_RATIOS = [1.0, 1.5, 2.0, 3.0, 4.0, 6.0, 8.0]
DUCT_SPEED = 5.0  # m/s, mean velocity Q/(A B)
DUCT_ROUGHNESS = 150.0


def duct_section():
    sizes = [(int(DUCT_B * r), DUCT_B) for r in DUCT_RATIOS]
    flows = [DUCT_SPEED * a * b * 1e-6 * 3600.0 for a, b in sizes]
    answers = probe([("duct", a, b, q, 20.0, 0.0, DUCT_ROUGHNESS) for (a, b), q in zip(sizes, flows)])
    rho, nu = probe([("air", 20.0, 0.0)])[0]
    rows = []
    extra = []
    for (a, b), q, ans in zip(sizes, flows, answers):
        de, area, v, _, _, loss, local = ans
        dh = 2.0 * a * b / (a + b)
        v_mean = mean_velocity(q, a * b)
        loss_h = loss_reference(dh, v_mean, rho, nu, DUCT_ROUGHNESS)
        ratio = v / v_mean
        extra.append((ratio, local / (rho * v_mean**2 / 2) - 1, loss / loss_h - 1))
        rows.append(["%g:1" % (a / b), "%d × %d" % (a, b), num(de, 1), num(dh, 1), "%.3f" % ratio,
                     pct(extra[-1][1], 1), "%.3f" % loss, "%.3f" % loss_h, pct(extra[-1][2], 1)])
    common = [e for r, e in zip(DUCT_RATIOS, extra) if r <= 4.0]
    out("## Rectangular ducts: equivalent diameter and velocity",
        "",
        "The duct calculator takes the equivalent diameter De = 1.3·(A·B)^0.625/(A+B)^0.25 and "
        "the velocity in that circular duct; the circuits take the mean velocity Q/(A·B) for "
        "the local losses. At %g m/s mean velocity, 20 °C, sea level, %g µm (the loss per metre "
        "against the hydraulic diameter Dh = 2AB/(A+B) with the mean velocity and the exact "
        "Colebrook root):" % (DUCT_SPEED, DUCT_ROUGHNESS),
        "",
        table(["A:B", "A × B mm", "De mm", "Dh mm", "v / (Q/AB)", "local losses %",
               "loss program Pa/m", "loss with Dh Pa/m", "difference %"], rows),
        "",
        "From 1:1 to 4:1 the duct calculator's velocity exceeds Q/(A·B) by %s to %s %%, so its "
        "local losses k·ρv²/2 exceed those with the mean velocity (the velocity that loss "
        "coefficients of rectangular fittings refer to) by %s to %s %%, while its loss per metre "
        "is within %s %% of the hydraulic-diameter method." % (
            "%.1f" % (100 * (min(e[0] for e in common) - 1)),
            "%.1f" % (100 * (max(e[0] for e in common) - 1)),
            "%.1f" % (100 * min(e[1] for e in common)), "%.1f" % (100 * max(e[1] for e in common)),
            "%.1f" % (100 * max(abs(e[2]) for e in common))),
        "")


# --- summary --------------------------------------------------------------------

# name, kind, inputs: pipe (Di mm, Q m3/h, T C, roughness) or duct (A, B, Q, T, h, roughness)
CASES = [
    ("Heating, steel DN 20", "pipe", (21.7, 0.8, 70.0, 45.0)),
    ("Heating, steel DN 50", "pipe", (53.1, 6.0, 70.0, 45.0)),
    ("Floor heating, PE-X 17×2", "pipe", (13.0, 0.12, 35.0, 7.0)),
    ("Chilled water, steel DN 65", "pipe", (68.9, 12.0, 7.0, 45.0)),
    ("Cold water, copper 22×1", "pipe", (20.0, 1.2, 10.0, 1.5)),
    ("Hot water, multilayer 20×2", "pipe", (16.0, 0.6, 60.0, 7.0)),
    ("Supply air, Ø 250", "duct", (250, 0, 800.0, 20.0, 0.0, 150.0)),
    ("Supply air, 400 × 200", "duct", (400, 200, 1500.0, 20.0, 0.0, 150.0)),
    ("Supply air at 1,500 m, Ø 315", "duct", (315, 0, 1500.0, 20.0, 1500.0, 150.0)),
    ("Outdoor air -10 °C, Ø 400", "duct", (400, 0, 3000.0, -10.0, 0.0, 150.0)),
]


def summary_section():
    rows = []
    totals = []
    for name, kind, x in CASES:
        ans = probe([(kind,) + x])[0]
        if kind == "pipe":
            d, q, t, rough = x
            rho, nu_cst = water_reference(t)
            nu = nu_cst * 1e-6
            v = mean_velocity(q, math.pi * d * d / 4.0)
            loss, inputs = ans[3], "%s m³/h, %s °C, %g µm" % (num(q, 2), num(t, 0), rough)
        else:
            a, b, q, t, h, rough = x
            rho, nu = air_reference(t, h)
            d = 2.0 * a * b / (a + b) if b else float(a)
            v = mean_velocity(q, a * b if b else math.pi * a * a / 4.0)
            loss, inputs = ans[5], "%s m³/h, %s °C, %s m, %g µm" % (num(q, 0), num(t, 0),
                                                                     num(h, 0), rough)
        re = v * d / 1000.0 / nu
        ed = rough / 1000.0 / d
        loss_ref = loss_reference(d, v, rho, nu, rough)
        lam = colebrook(re, ed)
        spread = [law(re, ed) / lam - 1 for law in (Churchill_1977, Haaland, Swamee_Jain_1976)]
        error = loss / loss_ref - 1
        total = abs(error) + max(abs(s) for s in spread)
        totals.append((total, name))
        rows.append([name, inputs, num(re, 0), "%.3f" % loss, "%.3f" % loss_ref, pct(error, 1),
                     "%s to %s" % (pct(min(spread), 1), pct(max(spread), 1)), "±%.1f" % (100 * total)])
    worst = max(totals)
    best = min(totals)
    out("## Summary: the model's uncertainty of a loss per metre",
        "",
        "The program's loss per metre against the reference (IAPWS-95 water, ideal-gas air at "
        "the standard atmosphere's pressure with Sutherland's viscosity, exact Colebrook root, "
        "hydraulic diameter and mean velocity for the rectangular duct), and how far three other "
        "friction laws of fluids (Churchill 1977, Haaland, Swamee-Jain) lie from Colebrook there.",
        "",
        table(["case", "flow, temperature, altitude, roughness", "Re", "program Pa/m",
               "reference Pa/m", "error %", "other laws %", "model ±%"], rows, text_columns=2),
        "",
        "From the model alone (the program's error plus the spread of the friction laws) a loss "
        "per metre of these cases is uncertain by ±%.1f %% (%s) to ±%.1f %% (%s); the wall "
        "roughness entered and the Colebrook equation's own fit to measurements are not in "
        "these figures and usually weigh more." % (100 * best[0], best[1], 100 * worst[0], worst[1]),
        "")


def main():
    out("# Accuracy of VELNARO's figures",
        "",
        "Generated by `scripts/accuracy.sh` from the program's own computing code (the accuracy "
        "probe) beside independent references from Debian's python3-iapws (IAPWS-95) and "
        "python3-fluids (exact Colebrook root, other friction laws, 1976 standard atmosphere); "
        "the test command checks that this page is what the code gives today. An error is "
        "program / reference - 1.",
        "")
    water_section()
    glycol_section()
    friction_section()
    air_section()
    duct_section()
    summary_section()
    sys.stdout.write("\n".join(page).rstrip("\n") + "\n")


if __name__ == "__main__":
    main()
