#pragma once

// Texts and display values derived from a gauge's codes, in the current
// language. Every work area names models, units and modes through these,
// so a text id is tied to its code in one place only.

#include <QString>

namespace Vocabulary {

// The lists of texts a gauge's codes select from: entry i is the text of code i.
enum class List {
    None,
    TemperatureUnit,      // "°C", "°F"
    IntensityUnit,        // "mm/min", "mm/h", "inch/min", "inch/h"
    HeatingMode,          // "deactivated", "permanent", ...
    Interface,            // "SDI-12", "RS-485", "RS-485 4 wire"
    Tessra2Protocol,      // the protocols of model 0: "SDI-12 Protocol", "ASCII Text 19200 bd", ...
    Protocol,             // of models 1 and 2: "SDI-12 Protocol", "ASCII Text 1200 bd", ...
    ProtocolSummary,      // how the factory confirmation names a protocol
    ImpulseOutput,        // "5Hz", "2Hz"
    ImpulseFactorSummary, // how the factory confirmation names an impulse factor
    WeightUnit,           // "gram", "mm", "inch": the units of a test weight
};
// The text of code in list; empty for List::None.
QString ListText(List list, int code);
// The tag that lets a language switch translate a combo box holding the list
// again (0 for List::None).
int ListTag(List list);

// The units of a test weight, as WeightUnitText and List::WeightUnit know them.
constexpr int WeightInGram = 0;
constexpr int WeightInMm = 1;
constexpr int WeightInInch = 2;
QString WeightUnitText(int unit);

// "Axo Tessra2", "Axo Tessra2 L" or "Axo Tessra2 S" for models 0 to 2;
// empty for any other code.
QString ModelName(int model);
// "°C" (0) or "°F" (1).
QString TemperatureUnitText(int unit);
// "mm/min", "mm/h", "inch/min" or "inch/h" (0 to 3).
QString IntensityUnitText(int unit);
// "deactivated", "permanent", ... (0 to 4).
QString HeatingModeText(int mode);
// Gauge type codes 0 to 4 ("200 cm²" ... "user defined"); empty for others.
QString GaugeTypeText(int code);
bool IsGaugeType(int code);

// A temperature in °C as the gauge's unit shows it: unchanged for °C, for
// °F (unit 1) converted and rounded to the nearest degree.
int DisplayedTemperature(int celsius, int temperatureUnit);

} // namespace Vocabulary
