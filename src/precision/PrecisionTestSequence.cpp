#include "precision/PrecisionTestSequence.h"

#include "gauge/SDIHandler.h"
#include "link/Clock.h"
#include "logbook/Logbook.h"
#include "logbook/LogbookEvents.h"
#include "precision/DecimalFormat.h"
#include "precision/WeightPlacement.h"
#include "ui/Dialogs.h"
#include "ui/GaugeVocabulary.h"
#include "ui/TextIds.h"
#include "ui/WeightDialogs.h"
#include "ui/WideLanguageHandler.h"

#include <QDir>
#include <QFileInfo>

namespace Precision {
namespace {
constexpr double StatusPauseMs = 1500;
constexpr double AddressPauseMs = 1000;
constexpr double ReadingPauseMs = 1500;
constexpr double InformationRowPauseMs = 50;

const QString ModelPlaceholder = QStringLiteral("Axo Tessra2");
const QString LineEnd = QStringLiteral("\r\n");
const QString Indent = QStringLiteral("    ");
const QString ValueGap = QStringLiteral("      ");

QString FromBytes(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

struct PrecisionTestSequence::PageEntry {
    Page page;
    int step; // what the progress shows
    void (PrecisionTestSequence::*show)();
    void (PrecisionTestSequence::*onContinue)();
    Page back; // Page::None: Back does nothing
};

const PrecisionTestSequence::PageEntry& PrecisionTestSequence::Entry(Page page) {
    using S = PrecisionTestSequence;
    // Each page: its step, what shows it, what Continue does there, where
    // Back leads. Going back into a measuring page measures again; Back on
    // the status page reads the status again.
    static const PageEntry pages[] = {
        {Page::None, -1, nullptr, nullptr, Page::None},
        {Page::Welcome, 0, nullptr, &S::BeginTest, Page::None},
        {Page::Repeat, 1, nullptr, &S::BeginTest, Page::None},
        {Page::Status, 2, &S::StepReadStatus, &S::StepApplyBaseWeight, Page::Status},
        {Page::ApplyBase, 3, &S::StepApplyBaseWeight, &S::PlaceBaseWeight, Page::Status},
        {Page::MeasureBase, 4, &S::StepMeasureBaseWeight, &S::StepApplyTestWeight, Page::ApplyBase},
        {Page::ApplyTest, 5, &S::StepApplyTestWeight, &S::PlaceTestWeight, Page::MeasureBase},
        {Page::MeasureTest, 6, &S::StepMeasureTestWeight, &S::StepEvaluate, Page::ApplyTest},
        {Page::Evaluation, 7, &S::StepEvaluate, &S::StepFinish, Page::MeasureTest},
    };
    for (const PageEntry& entry : pages)
        if (entry.page == page)
            return entry;
    return pages[0];
}

PrecisionTestSequence::PrecisionTestSequence(TSDIHandler& gauge, PrecisionTestView& view)
    : gauge_(gauge), view_(view), logFolders_(ProgramLogFolders()),
      now_([] { return QDateTime::currentDateTime(); }) {}

int PrecisionTestSequence::Step() const {
    return Entry(page_).step;
}

PrecisionTestRecord PrecisionTestSequence::Record() const {
    return {model_, info_, evaluation_.Values, verdict_, passed_};
}

// Rows and page elements.

int PrecisionTestSequence::AddRow(RowKind kind, const QString& text) {
    PageRow row;
    row.kind = kind;
    row.caption = text;
    const QString modelName = Vocabulary::ModelName(model_);
    if (!modelName.isEmpty())
        row.caption.replace(ModelPlaceholder, modelName, Qt::CaseSensitive);
    rows_.push_back(row);
    const int index = static_cast<int>(rows_.size()) - 1;
    view_.RowAdded(index, rows_.back());
    return index;
}

void PrecisionTestSequence::ClearRows() {
    rows_.clear();
    currentRow_ = -1;
    view_.RowsCleared();
}

void PrecisionTestSequence::SetMark(int row, RowMark mark) {
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return;
    rows_[static_cast<std::size_t>(row)].mark = mark;
    view_.RowChanged(row, rows_[static_cast<std::size_t>(row)]);
}

void PrecisionTestSequence::SetValue(int row, const QString& value) {
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return;
    PageRow& r = rows_[static_cast<std::size_t>(row)];
    r.value = value;
    r.hasValue = true;
    view_.RowChanged(row, r);
}

void PrecisionTestSequence::ShowStep(Page page) {
    SetContinueCaption(Texts::Precision::Continue);
    ShowActionLabel(false);
    page_ = page;
    const int step = Step();
    view_.StepShown(step, page == Page::Welcome
                              ? QString()
                              : GetText(Texts::Precision::Progress) + u' ' +
                                    GetText(Texts::Precision::Step) + u' ' + QString::number(step) +
                                    u'/' + QString::number(StepCount));
}

void PrecisionTestSequence::EnableButtons(bool continueOn, bool cancelOn, bool backOn) {
    continueOn_ = continueOn;
    cancelOn_ = cancelOn;
    backOn_ = backOn;
    view_.ButtonsChanged(continueOn_, cancelOn_, backOn_);
    view_.ProcessMessages();
}

void PrecisionTestSequence::SetTitle(const QString& title) {
    title_ = title;
    view_.TitleChanged(title_);
}

void PrecisionTestSequence::SetContinueCaption(int textId) {
    continueCaptionId_ = textId;
    view_.ContinueCaptionChanged(textId);
}

void PrecisionTestSequence::ShowActionLabel(bool shown, const QString& text) {
    actionLabelShown_ = shown;
    if (shown)
        actionLabelText_ = text;
    view_.ActionLabelChanged(shown, actionLabelText_);
}

void PrecisionTestSequence::ShowResultChart(bool shown) {
    view_.ResultChartShown(shown);
}

void PrecisionTestSequence::ShowReportButton(bool shown) {
    view_.ReportButtonShown(shown);
}

void PrecisionTestSequence::Pause(double ms) {
    TheClock().SleepMs(ms);
}

void PrecisionTestSequence::Place(PlacedWeights weights) {
    if (WeightPlacement* placement = InstalledWeightPlacement())
        placement->WeightsApplied(weights);
}

WaitResult PrecisionTestSequence::Wait(int textId) {
    return WeightDialogs().WaitForWeight(gauge_, WaitSeconds, WaitTickMs, GetText(textId));
}

void PrecisionTestSequence::WaitLostTheGauge(Page page) {
    lostPage_ = page;
    SetMark(AddRow(RowKind::Icon, GetText(Texts::Common::GaugeLost)), RowMark::Failed);
    // No evaluation on readings that never arrived: Continue stays off.
    EnableButtons(false, true, true);
}

// The welcome page and the buttons.

void PrecisionTestSequence::StartPrecisionTest(int model) {
    lostPage_ = Page::None;
    ClearRows();
    ShowResultChart(false);
    view_.ActionPanelShown(false);
    model_ = model;
    ShowReportButton(false);
    if (model == ModelTessra2S)
        view_.PictureChanged(GaugePicture::GaugeS);
    else
        view_.PictureChanged(gauge_.GetGaugeType() == 0 ? GaugePicture::Gauge200
                                                        : GaugePicture::Gauge400);
    weightUnit_ = UnitGram;
    ShowStep(Page::Welcome);
    EnableButtons(false, false, false);
    SetTitle(GetText(Texts::Precision::WelcomeTitle));
    for (const int id : Texts::Precision::WelcomeRows)
        AddRow(RowKind::Text, GetText(id));
    evaluation_.ClearValues();
    EnableButtons(true, true, false);
    view_.Translate();
    view_.ActionPanelShown(true);
}

void PrecisionTestSequence::ContinueButtonClick() {
    const PageEntry& entry = Entry(page_);
    if (entry.step > 0) {
        backOn_ = true;
        view_.ButtonsChanged(continueOn_, cancelOn_, backOn_);
    }
    if (entry.onContinue != nullptr)
        (this->*entry.onContinue)();
}

void PrecisionTestSequence::BackButtonClick() {
    if (lostPage_ != Page::None) {
        const Page lost = lostPage_;
        lostPage_ = Page::None;
        ShowPage(lost);
        return;
    }
    continueOn_ = true;
    view_.ButtonsChanged(continueOn_, cancelOn_, backOn_);
    ShowPage(Entry(page_).back);
}

void PrecisionTestSequence::ShowPage(Page page) {
    if (const auto show = Entry(page).show)
        (this->*show)();
}

void PrecisionTestSequence::BeginTest() {
    StartRecordingReadings();
    StepReadStatus();
}

void PrecisionTestSequence::PlaceBaseWeight() {
    Place(PlacedWeights::Base);
    StepMeasureBaseWeight();
}

void PrecisionTestSequence::PlaceTestWeight() {
    Place(PlacedWeights::BaseAndTest);
    StepMeasureTestWeight();
}

void PrecisionTestSequence::AbortButtonClick() {
    // The gauge stays in its test mode; the main window's connection watch
    // finds the link closed and hides the work areas.
    readings_.reset();
    gauge_.Disconnect();
}

void PrecisionTestSequence::StartRecordingReadings() {
    readings_.reset(); // the recording before gives the installed trace back first
    readings_ = std::make_unique<RecordedTrace>(TheClock().NowMs());
}

void PrecisionTestSequence::ShowPDFButtonClick() {
    view_.BuildReport(verdict_);
}

// Step 2: status.

void PrecisionTestSequence::ReadGaugeInformation() {
    info_.firmwareVersion = FromBytes(gauge_.GetFirmwareVersion());
    info_.gaugeType = gauge_.GetGaugeType();
    if (Vocabulary::IsGaugeType(info_.gaugeType))
        info_.gaugeTypeName = Vocabulary::GaugeTypeText(info_.gaugeType);
    info_.serialNumber = FromBytes(gauge_.GetSerialNumber());
    info_.intensityUnit = gauge_.GetIntensityUnit();
    info_.intensityUnitName = Vocabulary::IntensityUnitText(info_.intensityUnit);
    info_.temperatureUnit = gauge_.GetTemperatureUnit();
    info_.temperatureUnitName = Vocabulary::TemperatureUnitText(info_.temperatureUnit);
    info_.hardwareIndex = FromBytes(gauge_.GetHardwareIndex());
    evaluation_.GaugeType = info_.gaugeType;
    evaluation_.IntensityUnit = info_.intensityUnit;
}

void PrecisionTestSequence::InformationRow(RowKind kind, const QString& label, const QString& value,
                                           bool ok) {
    const int row = AddRow(kind, Indent + label + ValueGap + value);
    Pause(InformationRowPauseMs);
    SetMark(row, ok ? RowMark::Success : RowMark::Failed);
}

void PrecisionTestSequence::StepReadStatus() {
    ClearRows();
    verdict_.clear();
    passed_ = false;
    ShowReportButton(false);
    ShowStep(Page::Status);
    EnableButtons(false, false, false);
    evaluation_.ClearValues();
    ShowResultChart(false);
    view_.BusyCursor(true);
    SetContinueCaption(Texts::Precision::Continue);
    info_.gaugeTypeName = QStringLiteral("N/A");

    SetTitle(GetText(Texts::Precision::ReadStatusTitle));
    AddRow(RowKind::Text, GetText(Texts::Precision::TriesToConnect));
    AddRow(RowKind::Text, GetText(Texts::Precision::MayTakeTwentySeconds));
    Pause(StatusPauseMs);

    const int connection =
        AddRow(RowKind::Icon, QStringLiteral(" > ") + GetText(Texts::Common::EstablishConnection));
    if (!gauge_.Connect()) {
        SetMark(connection, RowMark::Failed);
        AddRow(RowKind::Text, GetText(Texts::Precision::NoDriver));
        view_.BringToFront();
        ShowMessageDialog(GetText(Texts::Precision::NoDriver), MsgKind::Error, MsgButtons::Ok);
        EnableButtons(false, true, true);
    } else {
        SetMark(connection, RowMark::Success);
        const int scanning = AddRow(RowKind::Icon, GetText(Texts::Precision::Scanning));
        Pause(AddressPauseMs);
        if (gauge_.QueryAddress().empty()) {
            AddRow(RowKind::Text, GetText(Texts::Precision::NoGauge));
            EnableButtons(false, true, true);
        } else {
            SetMark(scanning, RowMark::Success);
            AddRow(RowKind::Text, GetText(Texts::Precision::Reading));
            Pause(ReadingPauseMs);
            ReadGaugeInformation();
            gauge_.StartTestMode();

            const GaugeInformation& g = info_;
            InformationRow(RowKind::Icon, GetText(Texts::Common::SerialLabel),
                           g.serialNumber + QStringLiteral(" / ") + g.hardwareIndex,
                           !g.serialNumber.isEmpty() && !g.hardwareIndex.isEmpty());
            InformationRow(RowKind::Text, GetText(Texts::Common::FirmwareLabel), g.firmwareVersion,
                           !g.firmwareVersion.isEmpty());
            InformationRow(RowKind::Text, GetText(Texts::Precision::BucketType), g.gaugeTypeName,
                           !g.gaugeTypeName.isEmpty());
            const QString address = FromBytes(gauge_.Address);
            InformationRow(RowKind::Text, GetText(Texts::Precision::BusAddress), address,
                           !address.isEmpty());
            InformationRow(RowKind::Text, GetText(Texts::Common::IntensityUnitLabel),
                           g.intensityUnitName, !g.intensityUnitName.isEmpty());
            AddRow(RowKind::Text, GetText(Texts::Precision::StatusRead));
            AddRow(RowKind::Text, GetText(Texts::Precision::ProceedAfterStatus));
            EnableButtons(true, true, false);
        }
    }
    view_.BusyCursor(false);
}

// Steps 3 to 6: the weights.

void PrecisionTestSequence::StepApplyBaseWeight() {
    ClearRows();
    ShowStep(Page::ApplyBase);
    EnableButtons(false, false, false);
    SetTitle(GetText(Texts::Precision::ApplyBaseTitle));
    for (const int id : Texts::Precision::ApplyBaseRows)
        AddRow(RowKind::Text, GetText(id));
    EnableButtons(true, true, true);
}

void PrecisionTestSequence::StepMeasureBaseWeight() {
    ClearRows();
    ShowStep(Page::MeasureBase);
    EnableButtons(false, false, false);
    SetTitle(GetText(Texts::Precision::MeasureBaseTitle));
    AddRow(RowKind::Text, GetText(Texts::Precision::DeterminesBase));
    // After gauge errors the wait yields 0, which is taken like any reading.
    const WaitResult result = Wait(Texts::Precision::DeterminesBase);
    if (result.gaugeLost) {
        WaitLostTheGauge(Page::MeasureBase);
        return;
    }
    evaluation_.SetBaseWeight(result.mean);
    AddRow(RowKind::Text, GetText(Texts::Precision::BaseDetermined));
    AddRow(RowKind::Text, GetText(Texts::Precision::ProceedAfterBase));
    EnableButtons(true, true, true);
}

void PrecisionTestSequence::StepApplyTestWeight() {
    ShowStep(Page::ApplyTest);
    EnableButtons(false, false, false);
    ClearRows();
    SetTitle(GetText(Texts::Precision::ApplyTestTitle));
    for (const int id : Texts::Precision::ApplyTestRows)
        AddRow(RowKind::Text, GetText(id));
    ShowActionLabel(true, GetText(Texts::Precision::RecommendedWeights));
    EnableButtons(true, true, true);
}

void PrecisionTestSequence::StepMeasureTestWeight() {
    ClearRows();
    SetTitle(GetText(Texts::Precision::MeasureTestTitle));
    currentRow_ = AddRow(RowKind::Icon, GetText(Texts::Precision::TestWeightDetails));

    const WeightEntry entry =
        WeightDialogs().RequestWeight(GetText(Texts::Precision::WeightRequestTitle),
                                      GetText(Texts::Precision::TestWeightDetails), weightUnit_);
    weightUnit_ = entry.unit;
    if (entry.weight > 0) {
        PageRow& row = rows_[static_cast<std::size_t>(currentRow_)];
        row.caption +=
            u' ' + FormatUpTo(entry.weight, 5) + u' ' + Vocabulary::WeightUnitText(entry.unit);
        view_.RowChanged(currentRow_, row);
        SetMark(currentRow_, RowMark::Success);
    } else {
        SetMark(currentRow_, RowMark::Failed);
    }

    ShowStep(Page::MeasureTest);
    ShowActionLabel(false);
    evaluation_.SetTestWeight(entry.unit, entry.weight);

    AddRow(RowKind::Icon, GetText(Texts::Precision::DeterminesTest));
    view_.ProcessMessages();
    const WaitResult result = Wait(Texts::Precision::DeterminesTest);
    if (result.gaugeLost) {
        WaitLostTheGauge(Page::MeasureTest);
        return;
    }
    evaluation_.SetTotalWeight(result.mean);

    const PrecisionTestValues& v = evaluation_.Values;
    AddRow(RowKind::Text, GetText(Texts::Precision::TestDetermined));
    AddRow(RowKind::Text, QStringLiteral("  ") + GetText(Texts::Precision::MeasuredTest) +
                              FormatFixed(v.MeasuredTestGram, 2) + QStringLiteral("  ") +
                              Vocabulary::WeightUnitText(Vocabulary::WeightInGram) + u' ' +
                              FormatFixed(v.MeasuredTestMm, 2) + QStringLiteral("  ") +
                              Vocabulary::WeightUnitText(Vocabulary::WeightInMm) + u' ' +
                              FormatFixed(v.MeasuredTestInch, 4) + QStringLiteral("  ") +
                              Vocabulary::WeightUnitText(Vocabulary::WeightInInch));
    AddRow(RowKind::Text, GetText(Texts::Precision::ProceedAfterTest));
    EnableButtons(true, true, true);
}

// Step 7: the evaluation.

void PrecisionTestSequence::ShowResultRows(const QString& verdict, const QDateTime& t) {
    const PrecisionTestValues& v = evaluation_.Values;
    const std::pair<int, QString> head[] = {
        {Texts::Precision::Date, t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
        {Texts::Common::SerialLabel, info_.serialNumber},
        {Texts::Common::FirmwareLabel, info_.firmwareVersion},
        {Texts::Common::IntensityUnitLabel, info_.intensityUnitName},
    };
    for (const auto& [label, value] : head)
        SetValue(AddRow(RowKind::Text, GetText(label)), value);
    for (const WeightResultRow& row : WeightResultRows(v))
        SetValue(AddRow(RowKind::Text, GetText(row.labelTextId)), row.value);
    SetValue(AddRow(RowKind::Text, GetText(Texts::Precision::BaseWeight)),
             FormatWeightTriple(v.BaseGram, v.BaseMm, v.BaseInch));
    const int passed = AddRow(RowKind::Icon, GetText(Texts::Precision::Passed));
    SetValue(passed, verdict);
    SetMark(passed, passed_ ? RowMark::Success : RowMark::Failed);
}

void PrecisionTestSequence::ShowToleranceChart() {
    const PrecisionTestValues& v = evaluation_.Values;
    if (evaluation_.InchMode())
        chart_ = {v.PermittedInch, v.DeviationInch,
                  Vocabulary::WeightUnitText(Vocabulary::WeightInInch)};
    else
        chart_ = {v.PermittedMm, v.DeviationMm, Vocabulary::WeightUnitText(Vocabulary::WeightInMm)};
    view_.ToleranceChartChanged(chart_);
}

void PrecisionTestSequence::WriteLog(const QString& verdict) {
    PrecisionTestRecord record = Record();
    record.verdict = verdict;
    QByteArray trace;
    if (readings_ != nullptr) {
        const QString header = QStringLiteral("# SDI-12 traffic of the accuracy test of gauge ") +
                               info_.serialNumber + QStringLiteral(", ") +
                               now_().toString(Qt::ISODate) + u'\n';
        trace = header.toUtf8() + QByteArray::fromStdString(readings_->Text());
        readings_.reset();
    }
    const LogWriteResult written = WriteTestLog(record, now_(), logFolders_, trace);
    logFilePath_ = written.path;
    traceFilePath_ = written.tracePath;
    if (!written.Written()) {
        // Nothing is lost but the log: the evaluation goes on.
        QStringList lines;
        for (const QString& path : written.failed)
            lines << GetText(Texts::Common::FileNotWritten).arg(path);
        view_.BringToFront();
        ShowMessageDialog(lines.join(LineEnd), MsgKind::Error, MsgButtons::Ok);
    }
}

void PrecisionTestSequence::SaveReportBesideLog() {
    // The report goes with the log, so that the test's record is whole
    // whether or not the report is also exported from its preview.
    reportFilePath_.clear();
    if (logFilePath_.isEmpty())
        return;
    const QFileInfo log(logFilePath_);
    const QString path = log.dir().filePath(log.completeBaseName() + QStringLiteral(".pdf"));
    reportFilePath_ = view_.SaveReport(verdict_, path);
}

void PrecisionTestSequence::KeepInLogbook() {
    PrecisionTestRecord record = Record();
    record.verdict = verdict_;
    const GaugeIdentity gauge{info_.serialNumber, info_.hardwareIndex, record.model,
                              info_.firmwareVersion};
    ReportToLogbook(PrecisionTestDone(
        gauge, {TestLogValues(record), passed_, logFilePath_, reportFilePath_, traceFilePath_}));
}

void PrecisionTestSequence::StepEvaluate() {
    ClearRows();
    ShowStep(Page::Evaluation);
    EnableButtons(false, false, false);
    ShowActionLabel(false);
    ShowResultChart(true);
    const QDateTime t = now_();
    SetTitle(GetText(Texts::Precision::EvaluationTitle));
    AddRow(RowKind::Text, GetText(Texts::Precision::DetailsBelow));

    passed_ = evaluation_.TestPassed();
    verdict_ = passed_ ? GetText(Texts::Common::Yes) : GetText(Texts::Common::No);
    ShowResultRows(verdict_, t);
    ShowToleranceChart();
    WriteLog(verdict_);
    SaveReportBesideLog();
    KeepInLogbook();
    if (passed_)
        ShowMessageDialog(GetText(Texts::Precision::PassedMessage), MsgKind::Information,
                          MsgButtons::Ok);
    else
        ShowMessageDialog(GetText(Texts::Precision::NotPassedMessage), MsgKind::Error,
                          MsgButtons::Ok);

    AddRow(RowKind::Text, GetText(Texts::Precision::GeneratingReport));
    view_.BuildReport(verdict_);
    ShowReportButton(true);
    EnableButtons(true, false, false);
    SetContinueCaption(Texts::Precision::Exit);
}

void PrecisionTestSequence::StepFinish() {
    ClearRows();
    page_ = Page::None;
    ShowResultChart(false);
    const MsgResult repeat = ShowMessageDialog(GetText(Texts::Precision::RepeatQuestion),
                                               MsgKind::Confirmation, MsgButtons::YesNo);
    if (repeat == MsgResult::Yes) {
        page_ = Page::Repeat;
        ContinueButtonClick();
        return;
    }
    view_.BringToFront();
    const QString where = logFilePath_.isEmpty()
                              ? GetText(Texts::Precision::NoLogWritten)
                              : GetText(Texts::Precision::Finished) + LineEnd + logFilePath_;
    ShowMessageDialog(where, MsgKind::Information, MsgButtons::Ok);
    gauge_.StopTestMode();
    ClearRows();
    view_.AreaHidden();
}

} // namespace Precision
