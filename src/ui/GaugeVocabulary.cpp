#include "ui/GaugeVocabulary.h"

#include "ui/TextIds.h"
#include "ui/WideLanguageHandler.h"

#include <cmath>

namespace {
constexpr int Fahrenheit = 1;

int FirstTextOf(Vocabulary::List list) {
    using Vocabulary::List;
    switch (list) {
    case List::None:
        break;
    case List::TemperatureUnit:
        return Texts::Lists::TemperatureUnit;
    case List::IntensityUnit:
        return Texts::Lists::IntensityUnit;
    case List::HeatingMode:
        return Texts::Lists::HeatingMode;
    case List::Interface:
        return Texts::Lists::Interface;
    case List::Tessra2Protocol:
        return Texts::Lists::Tessra2Protocol;
    case List::Protocol:
        return Texts::Lists::Protocol;
    case List::ProtocolSummary:
        return Texts::Lists::ProtocolSummary;
    case List::ImpulseOutput:
        return Texts::Lists::ImpulseOutput;
    case List::ImpulseFactorSummary:
        return Texts::Lists::ImpulseFactorSummary;
    case List::WeightUnit:
        return Texts::Lists::WeightUnit;
    }
    return 0;
}

} // namespace

namespace Vocabulary {

QString ModelName(int model) {
    if (model < 0 || model > 2)
        return {};
    return GetText(Texts::Lists::ModelName + model);
}

QString ListText(List list, int code) {
    const int first = FirstTextOf(list);
    if (first == 0)
        return {};
    return GetText(first + code);
}

int ListTag(List list) {
    return FirstTextOf(list);
}

QString WeightUnitText(int unit) {
    return ListText(List::WeightUnit, unit);
}

QString TemperatureUnitText(int unit) {
    return ListText(List::TemperatureUnit, unit);
}

QString IntensityUnitText(int unit) {
    return ListText(List::IntensityUnit, unit);
}

QString HeatingModeText(int mode) {
    return ListText(List::HeatingMode, mode);
}

bool IsGaugeType(int code) {
    return code >= 0 && code < static_cast<int>(std::size(Texts::Lists::GaugeTypes));
}

QString GaugeTypeText(int code) {
    if (!IsGaugeType(code))
        return {};
    return GetText(Texts::Lists::GaugeTypes[code]);
}

int DisplayedTemperature(int celsius, int temperatureUnit) {
    if (temperatureUnit != Fahrenheit)
        return celsius;
    return static_cast<int>(std::lround(celsius * 1.8 + 32.0));
}

} // namespace Vocabulary
