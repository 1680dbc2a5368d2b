#pragma once

#include "core/control_id.h"

// MENSEIDO "面精度": the mirror's figure from the records, the newest sweep or both
// (Combo30).
// clang-format off
#define LYRNEX_MENSEIDO_CONTROLS(X) \
    X(Picture1, Plot) X(Label1, FigureText) X(Label2, ZoneText) X(Label3, WavelengthCaption) \
    X(Text1, Wavelength) X(Command1, ExportText) X(Command2, Close) X(Label4, OutputPath) \
    X(Picture2, Envelope) X(Label5, TargetConicCaption) X(Text2, TargetConic) \
    X(Label6, ObstructionCaption) X(Text3, Obstruction) \
    X(Label7, UncertaintyText) X(Combo1, Tolerance) X(Label8, ToleranceProbability) \
    X(Label30, SourceCaption) X(Combo30, Source) \
    X(Command40, ReportPdf) X(Command41, ExportExchange)
// clang-format on

LYRNEX_WINDOW(MENSEIDO, LYRNEX_MENSEIDO_CONTROLS)
