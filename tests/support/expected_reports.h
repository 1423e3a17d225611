// Reports that both a unit test (the report computed in the test's process) and a script
// test (the report the program shows in its viewer) expect, kept once here. Each is the
// report's lines as the library gives them: a script test that reads the viewer's cells
// pads or trims them as the viewer shows them.
#pragma once

#include <string>
#include <vector>

// The water verification of pipe DN 20 (inner diameter 20 mm, series "ACCIAIO NERO EN
// 10255 serie media") at 20 C, 0.5 m3/h, 1 m, k 0, roughness 250.
inline const std::vector<std::string> kWaterVerificationDn20 = {
    "TUBAZIONE=DN 20          ",
    "SERIE=ACCIAIO NERO EN 10255 serie media",
    "DIAMETRO INTERNO:[MM]      20.00",
    "ACQUA VISCOSITA        [CST]     0.9960",
    "MASSA VOLUMICA [KG/MC]      998.1",
    "TEMPERATURA ACQUA[C]       20.0",
    "PORTATA [mc/h]        0.5",
    "lunghezza tubazione(m)=      1.00",
    "k(perdite concentrate =       0.0",
    "VELOCITA[m/s]=     0.442",
    "Lamda=    0.0461",
    "NUMERO DI  REYNOLDS=      8878",
    "RUGOSITA ASSOLUTA=250",
    "RUGOSITA  RELATIVA=    0.0125",
    "PERDITA DI CARICO TOTALE IN MT H2O=     0.023",
    "PERDITA DI CARICO TOTALE IN MM H2O=      22.9",
    "PERDITA DI CARICO TOTALE IN PASCAL=     224.9",
    "PERDITA DI CARICO distribuita IN PASCAL=     224.9",
    "PERDITA DI CARICO concentrata IN PASCAL=       0.0",
};

// The water design search of the same case in that series by allowable loss
// (300 Pa/m), which chooses the same pipe.
inline const std::vector<std::string> kWaterDesignByLossDn20 = {
    "TUBAZIONE selezionata =DN 20          ",
    "SERIE=ACCIAIO NERO EN 10255 serie media",
    "DIAMETRO INTERNO:[mm]      20.00",
    "TEMPERATURA ACQUA[C]       20.0",
    "ACQUA VISCOSITA        [CST]     0.9960",
    "MASSA VOLUMICA [kg/mc]      998.1",
    "PORTATA [mc/h]        0.5",
    "VELOCITA[m/s]=     0.442",
    "lunghezza tubazione[m]=       1.0",
    "k(perdite concentrate) =       0.0",
    "Lamda=    0.0461",
    "NUMERO DI  REYNOLDS=      8878",
    "RUGOSITA ASSOLUTA[micron]=250",
    "RUGOSITA  RELATIVA=    0.0125",
    "PERDITA assegnata(in pascal/metro)=     300.0",
    "PERDITA DI CARICO TOTALE IN MT H2O=     0.023",
    "PERDITA DI CARICO TOTALE IN MM H2O=      22.9",
    "PERDITA DI CARICO TOTALE IN PASCAL=     224.9",
    "PERDITA DI CARICO distribuita IN PASCAL=     224.9",
    "PERDITA DI CARICO concentrata IN PASCAL=       0.0",
};

// The duct report of the circular D = 200 duct with standard air (0 m, 20 C), 500 m3/h,
// 10 m, k 2, roughness 250: the lines before those of a design criterion, and the losses
// after them. The verification is the one, then the other.
inline const std::vector<std::string> kDuct200ComputedLines = {
    "TUBAZIONE selezionata = D=  200       ",
    "DIAMETRO INTERNO O DIAMETRO EQUIVALENTE:[mm]      200.0",
    "RUGOSITA ASSOLUTA[micron]=250",
    "proprieta aria",
    "ALTITUDINE [M]            0  TEMPERATURA ARIA [C]         20.0",
    "MASSA VOLUMICA [kg/mc]      1.205        VISCOSITA  [CST]    14.9557",
    "DATI ASSEGNATI",
    "PORTATA         [mc/h]      500.0",
    "lunghezza canale   [m]       10.0",
    "k(perdite concentrate)       2.00",
    "DATI CALCOLATI",
    "RUGOSITA  RELATIVA=    0.0013",
    "coefficiente di attrito=    0.0242   NUMERO DI  REYNOLDS=     59121",
    "VELOCITA         [m/s]      4.421",
};
inline const std::vector<std::string> kDuct200LossLines = {
    "PERDITA DI CARICO TOTALE IN MM H2O=      3.85",
    "PERDITA DI CARICO TOTALE IN PASCAL=    37.794",
    "PERDITA DI CARICO distribuita IN PASCAL=    14.246",
    "PERDITA DI CARICO concentrata IN PASCAL=    23.547",
};
inline std::vector<std::string> duct200_verification() {
  std::vector<std::string> lines = kDuct200ComputedLines;
  lines.insert(lines.end(), kDuct200LossLines.begin(), kDuct200LossLines.end());
  return lines;
}
