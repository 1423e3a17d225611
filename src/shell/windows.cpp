#include "shell/windows.h"

Windows::Windows(const StartedArchives& archives)
    : main("TForm1", [this](TForm1& form) { form.set_windows(*this); }),
      water("TTITH2O",
            [this, &archives](TTITH2O& form) {
              form.set_pipe_archive(archives.pipes);
              form.set_windows(viewer, chart);
            }),
      ducts("TTITUNO",
            [this, &archives](TTITUNO& form) {
              form.set_duct_archive(archives.ducts);
              form.set_windows(viewer, chart);
            }),
      circuits("TCIRCUITO",
               [this, &archives](TCIRCUITO& form) {
                 form.set_pipe_archive(archives.pipes);
                 form.set_duct_archive(archives.ducts);
                 form.set_windows({&viewer, &chart, &schema, &fittings, &valves, &fixtures});
               }),
      about("TAboutBox"),
      viewer("Tform7"),
      chart("TForm8"),
      schema("TSCHEMA"),
      fittings("TPEZZI"),
      valves("TVALVOLE"),
      fixtures("TSANITARI") {}
