#include "config/GaugeSettings.h"

#include "ui/TextIds.h"

namespace Config {

namespace {
using Vocabulary::List;

// Not translated.
constexpr std::array<Literal, 4> Tessra2ImpulseFactors{{
    {"0.1", 1},
    {"0.2", 2},
    {"0.5", 3},
    {"1.0", 4},
}};
constexpr std::array<Literal, 5> ImpulseFactors{{
    {"0.05", 0},
    {"0.1", 1},
    {"0.2", 2},
    {"0.5", 3},
    {"1.0", 4},
}};
// Intervals in minutes; 1440 twice.
constexpr std::array<Literal, 10> SelfTestIntervals{{
    {"1H", 60},
    {"12H", 720},
    {"24H", 1440},
    {"1d", 1440},
    {"2d", 2880},
    {"3d", 4320},
    {"4d", 5760},
    {"5d", 7200},
    {"6d", 8640},
    {"7d", 10080},
}};

constexpr unsigned HeatingOn =
    Modes({HeatingPermanent, HeatingRangeControl, HeatingNwsStandard, HeatingPrecipitationEvents});

// A setting the same on every model.
constexpr std::array<ModelSetting, ModelCount> Everywhere(const ModelSetting& setting) {
    return {setting, setting, setting};
}
// A setting of models 1 and 2 only, the same on both.
constexpr std::array<ModelSetting, ModelCount> TessraLAndS(const ModelSetting& setting) {
    return {ModelSetting{}, setting, setting};
}
// A setting whose model 0 differs from models 1 and 2.
constexpr std::array<ModelSetting, ModelCount> Tessra2AndOthers(const ModelSetting& tessra2,
                                                                const ModelSetting& others) {
    return {tessra2, others, others};
}

constexpr std::array<Setting, RowCount> Table{{
    {
        .row = BusAddressRow,
        .panel = "BusAddressPanel",
        .control = "BusAddressComboBox",
        .label = Texts::Settings::BusAddressLabel,
        .fileKey = "BUSADDRESS",
        .kind = Control::AddressList,
        .dwd = Dwd::Takes,
        .file = FileValue::Text,
        .getText = &TSDIHandler::ReadAddress,
        .setText = &TSDIHandler::ChangeAddress,
        .textField = &ParameterSet::BusAddress,
        .summary = Summary::Text,
        .models = Everywhere({.exists = true, .factoryText = "0"}),
    },
    {
        .row = InterfaceRow,
        .panel = "CommunicationInterfacePanel",
        .control = "CommunicationInterfaceComboBox",
        .label = Texts::Settings::InterfaceLabel,
        .fileKey = "COMMUNICATIONINTERFACE",
        .get = &TSDIHandler::GetCommunicationInterface,
        .set = &TSDIHandler::SetCommunicationInterface,
        .field = &ParameterSet::CommunicationInterface,
        .models =
            Tessra2AndOthers({.exists = true, .list = List::Interface, .count = 2, .factory = 0},
                             {.exists = true, .list = List::Interface, .count = 3, .factory = 0}),
    },
    {
        .row = ProtocolRow,
        .panel = "ProtocolTypePanel",
        .control = "ProtocolTypeComboBox",
        .label = Texts::Settings::ProtocolLabel,
        .fileKey = "PROTOCOLTYPE",
        .shown = Shown::ForRs485,
        .dwd = Dwd::Takes,
        .get = &TSDIHandler::GetProtocolType,
        .set = &TSDIHandler::SetProtocolType,
        .field = &ParameterSet::ProtocolType,
        .summary = Summary::OwnTexts,
        .summaryList = List::ProtocolSummary,
        .models = Tessra2AndOthers(
            {.exists = true, .list = List::Tessra2Protocol, .count = 6, .factory = 0},
            {.exists = true,
             .list = List::Protocol,
             .count = 9,
             .asciiAndDwd = true,
             .factory = 0}),
    },
    {
        .row = TemperatureUnitRow,
        .panel = "TemperatureSetPanel",
        .control = "TemperatureSetComboBox",
        .label = Texts::Settings::TemperatureUnitLabel,
        .fileKey = "TEMPERATUREUNIT",
        .get = &TSDIHandler::GetTemperatureUnit,
        .set = &TSDIHandler::SetTemperatureUnit,
        .field = &ParameterSet::TemperatureUnit,
        .models =
            Everywhere({.exists = true, .list = List::TemperatureUnit, .count = 2, .factory = 0}),
    },
    {
        .row = PrecipitationUnitRow,
        .panel = "PrecipitationUnitPanel",
        .control = "PrecipitationUnitComboBox",
        .label = Texts::Common::IntensityUnitLabel,
        .fileKey = "PRECIPITATIONUNIT",
        .get = &TSDIHandler::GetIntensityUnit,
        .set = &TSDIHandler::SetIntensityUnit,
        .field = &ParameterSet::PrecipitationUnit,
        .models =
            Everywhere({.exists = true, .list = List::IntensityUnit, .count = 4, .factory = 0}),
    },
    {
        .row = ImpulseOutputRow,
        .panel = "ImpulseOutputPanel",
        .control = "ImpulseOutputComboBox",
        .label = Texts::Settings::ImpulseOutputLabel,
        .fileKey = "IMPULSEOUTPUTFREQUENCY",
        .get = &TSDIHandler::GetImpulseFrequency,
        .set = &TSDIHandler::SetImpulseFrequency,
        .field = &ParameterSet::ImpulseFrequency,
        .models =
            Everywhere({.exists = true, .list = List::ImpulseOutput, .count = 2, .factory = 0}),
    },
    {
        .row = ImpulseFactorRow,
        .panel = "ImpulsOutputFactorPanel",
        .control = "ImpulsOutputFactorCombobox",
        .label = Texts::Settings::ImpulseFactorLabel,
        .fileKey = "IMPULSFACTORINDEX",
        .get = &TSDIHandler::GetImpulseFactor,
        .set = &TSDIHandler::SetImpulseFactor,
        .firmwareDecides = true,
        .field = &ParameterSet::ImpulseFactor,
        .summary = Summary::OwnTexts,
        .summaryList = List::ImpulseFactorSummary,
        .models = Tessra2AndOthers({.exists = true,
                                    .literals = Tessra2ImpulseFactors,
                                    .lowerCodeShowsFirst = true,
                                    .hiddenUnlessOffered = true,
                                    .factory = 1},
                                   {.exists = true, .literals = ImpulseFactors, .factory = 1}),
    },
    {
        .row = HeatingModeRow,
        .panel = "HeatingSwitchPanel",
        .control = "HeatingMainSwitchComboBox",
        .label = Texts::Settings::HeatingModeLabel,
        .fileKey = "HEATINGMAINSWITCH",
        .get = &TSDIHandler::GetHeatingMode,
        .set = &TSDIHandler::SetHeatingMode,
        .field = &ParameterSet::HeatingMode,
        .models = Tessra2AndOthers(
            {.exists = true,
             .list = List::HeatingMode,
             .count = 2,
             .factory = HeatingPermanent,
             .factoryAsked = true},
            {.exists = true, .list = List::HeatingMode, .count = 5, .factory = HeatingPermanent}),
    },
    {
        .row = NominalTemperatureRow,
        .panel = "TemperatureValuePanel",
        .control = "HeatingTemperatureValueEdit",
        .label = Texts::Settings::NominalTemperatureLabel,
        .fileKey = "NOMINALHEATINGTEMPINDEX",
        .kind = Control::Temperature,
        .shown = Shown::ByHeatingMode,
        .file = FileValue::Value,
        .get = &TSDIHandler::GetHeatingTemperature,
        .set = &TSDIHandler::SetHeatingTemperature,
        .field = &ParameterSet::HeatingTemperature,
        .summary = Summary::Temperature,
        .listedOnlyWhenHeating = true,
        .models = Tessra2AndOthers(
            {.exists = true, .range = {0, 20}, .modes = Modes({HeatingPermanent}), .factory = 4},
            {.exists = true, .range = {2, 9}, .start = 4, .modes = HeatingOn, .factory = 5}),
    },
    {
        .row = ThresholdRow,
        .panel = "HeatingThresholdTemperaturePanel",
        .control = "HeatingThresholdEdit",
        .label = Texts::Settings::ThresholdLabel,
        .fileKey = "HEATINGTHRESHOLD",
        .kind = Control::Temperature,
        .shown = Shown::ByHeatingMode,
        .file = FileValue::SignedValue,
        .get = &TSDIHandler::GetHeatingThreshold,
        .set = &TSDIHandler::SetHeatingThreshold,
        .failure = TSDIHandler::ThresholdFailure,
        .field = &ParameterSet::HeatingThreshold,
        .summary = Summary::Temperature,
        .models = TessraLAndS({.exists = true,
                               .range = {-40, 9},
                               .modes = Modes({HeatingRangeControl}),
                               .factory = -30}),
    },
    {
        .row = SwitchTimeRow,
        .panel = "HeatingStartTimePanel",
        .control = "HeatingStartTimePicker",
        .label = Texts::Settings::SwitchTimeLabel,
        .fileKey = "HEATINGSTARTTIME",
        .kind = Control::Time,
        .shown = Shown::ByHeatingMode,
        .file = FileValue::Text,
        .getText = &TSDIHandler::GetHeatingSwitchTime,
        .setText = &TSDIHandler::SetHeatingSwitchTime,
        .textField = &ParameterSet::HeatingSwitchTime,
        .summary = Summary::Text,
        .models = TessraLAndS(
            {.exists = true, .modes = Modes({HeatingNwsStandard}), .factoryText = "00:00:00"}),
    },
    {
        .row = DurationRow,
        .panel = "HeatingDurationPanel",
        .control = "HeatingDurationEdit",
        .label = Texts::Settings::DurationLabel,
        .fileKey = "HEATINGDURATION",
        .kind = Control::Minutes,
        .shown = Shown::ByHeatingMode,
        .dwd = Dwd::Keeps,
        .file = FileValue::Value,
        .get = &TSDIHandler::GetHeatingDuration,
        .set = &TSDIHandler::SetHeatingDuration,
        .field = &ParameterSet::HeatingDuration,
        .summary = Summary::Minutes,
        .models = TessraLAndS({.exists = true,
                               .range = {1, 1440},
                               .modes = Modes({HeatingNwsStandard, HeatingPrecipitationEvents}),
                               .factory = 20}),
    },
    {
        .row = SelfTestRow,
        .panel = "HeatingSelfTestPanel",
        .control = "HeatingSelfTestComboBox",
        .label = Texts::Settings::SelfTestLabel,
        .fileKey = "HEATINGSELFTEST",
        .shown = Shown::ByHeatingMode,
        .file = FileValue::Code,
        .get = &TSDIHandler::GetHeatingSelfTest,
        .set = &TSDIHandler::SetHeatingSelfTest,
        .field = &ParameterSet::HeatingSelfTest,
        .summary = Summary::Minutes,
        .models = TessraLAndS(
            {.exists = true, .literals = SelfTestIntervals, .modes = HeatingOn, .factory = 60}),
    },
}};

// The file lists the duration before the switching time.
constexpr std::array<Row, RowCount> FileRows{
    BusAddressRow,    InterfaceRow,     ProtocolRow,    TemperatureUnitRow,    PrecipitationUnitRow,
    ImpulseOutputRow, ImpulseFactorRow, HeatingModeRow, NominalTemperatureRow, ThresholdRow,
    DurationRow,      SwitchTimeRow,    SelfTestRow,
};

constexpr bool RowsInOrder() {
    for (int i = 0; i < RowCount; ++i)
        if (Table[static_cast<std::size_t>(i)].row != i)
            return false;
    return true;
}
static_assert(RowsInOrder(), "the table lists the rows in their order");

} // namespace

bool IsModel(int model) {
    return model >= 0 && model < ModelCount;
}

const std::array<Setting, RowCount>& Settings() {
    return Table;
}

const Setting& SettingOf(Row row) {
    return Table[static_cast<std::size_t>(row)];
}

const std::array<const Setting*, RowCount>& FileOrder() {
    static const std::array<const Setting*, RowCount> order = [] {
        std::array<const Setting*, RowCount> settings{};
        for (std::size_t i = 0; i < settings.size(); ++i)
            settings[i] = &SettingOf(FileRows[i]);
        return settings;
    }();
    return order;
}

const ModelSetting* OnModel(const Setting& setting, int model) {
    if (!IsModel(model))
        return nullptr;
    const ModelSetting& onModel = setting.models[static_cast<std::size_t>(model)];
    return onModel.exists ? &onModel : nullptr;
}

bool FactoryAsksHeating(int model) {
    const ModelSetting* heating = OnModel(SettingOf(HeatingModeRow), model);
    return heating != nullptr && heating->factoryAsked;
}

} // namespace Config
