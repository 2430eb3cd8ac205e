#include "measurement/MeasurementLayout.h"

#include "gauge/ReplyParsing.h"
#include "ui/GaugeVocabulary.h"
#include "ui/TextIds.h"
#include "ui/WideLanguageHandler.h"

namespace MeasurementLayout {

namespace {
using Texts::Gauge::StatusBits;
constexpr StatusBit Table[StatusTableSize] = {
    {1024, StatusBits[0], true}, {512, StatusBits[1], true}, {256, StatusBits[2], true},
    {128, StatusBits[3], true},  {64, StatusBits[4], true},  {32, StatusBits[5], false},
    {16, StatusBits[6], false},  {8, StatusBits[7], false},  {4, StatusBits[8], false},
    {2, StatusBits[9], false},   {1, StatusBits[10], false},
};

constexpr int IntensityUnits = 4;   // mm/min, mm/h, inch/min, inch/h
constexpr int TemperatureUnits = 2; // °C, °F

QString IntensityUnit(int unit) {
    return unit >= 0 && unit < IntensityUnits ? Vocabulary::IntensityUnitText(unit) : QString();
}

QString TemperatureUnit(int unit) {
    return unit >= 0 && unit < TemperatureUnits ? Vocabulary::TemperatureUnitText(unit) : QString();
}

// "mm" of "mm/h": the intensity unit up to, not including, its first "/".
QString AmountUnit(int intensityUnit) {
    const QString unit = IntensityUnit(intensityUnit);
    const qsizetype slash = unit.indexOf(u'/');
    return slash >= 0 ? unit.left(slash) : unit;
}

const QString CrLf = QStringLiteral("\r\n");

} // namespace

int RowTitleTextId(int position) {
    if (position >= 0 && position < MRowCount)
        return Texts::Measurement::MeasurementTitles[position];
    if (position >= MRowCount && position < PositionCount)
        return Texts::Measurement::ContinuousTitles[position - MRowCount];
    return 0;
}

QString UnitText(int position, int intensityUnit, int temperatureUnit) {
    switch (position) {
    case 0:
        return IntensityUnit(intensityUnit);
    case 1:
    case 2:
    case 3: {
        const QString amount = AmountUnit(intensityUnit);
        const QString remark = GetText(Texts::Measurement::InactiveWhileUsb);
        return amount.isEmpty() ? remark : amount + u' ' + remark;
    }
    case 4:
    case 5:
        return AmountUnit(intensityUnit);
    case 6:
    case 9:
    case 11:
        return TemperatureUnit(temperatureUnit);
    case 10:
        return QStringLiteral("V");
    default:
        return {};
    }
}

const StatusBit* StatusTable() {
    return Table;
}

bool ParseStatusWord(std::string_view value, int& word) {
    return GaugeReply::ParseInteger(value, word);
}

QStringList DecodeStatusWord(int word) {
    QStringList lines;
    for (const StatusBit& bit : Table) {
        if ((word & bit.mask) != bit.mask)
            continue;
        lines << QString::number(bit.mask) + QStringLiteral(": ") + GetText(bit.textId) +
                     QStringLiteral(" (") +
                     GetText(bit.failure ? Texts::Common::Failure : Texts::Measurement::Warning) +
                     u')';
    }
    return lines;
}

QString DecodedLinesReport(int word) {
    QString report;
    for (const QString& line : DecodeStatusWord(word))
        report += line + CrLf;
    return report;
}

QString AnalysisReport(int word) {
    return GetText(Texts::Measurement::Analysis) + u' ' + GetText(RowTitleTextId(StatusPosition)) +
           QStringLiteral(" (") + QString::number(word) + u')' + CrLf + CrLf +
           DecodedLinesReport(word) + CrLf + GetText(Texts::Measurement::Advice);
}

} // namespace MeasurementLayout
