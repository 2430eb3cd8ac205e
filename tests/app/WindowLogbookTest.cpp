// What the window keeps in the logbook: the connection as read, the
// gauge's clock set, a total reset, a configuration read, written, saved to
// and loaded from a file, a factory reset and a measurement run, each once
// and with its details.

#include "AppFixture.h"
#include "config/ParameterFrame.h"
#include "measurement/MeasurementFrame.h"
#include "service/ServiceFrame.h"
#include "service/TimeSetFrame.h"
#include "support/RecordingLogbook.h"

#include <QComboBox>
#include <QFileInfo>
#include <QJsonArray>

namespace {

using Main = TTessra2ParamMainForm;

class WindowLogbook : public AppOnSim {
protected:
    RecordingLogbook logbook;
};

} // namespace

TEST_F(WindowLogbook, TheConnectionIsKeptWithItsRowsAsRead) {
    AddGauge(1);
    MakeWindow();
    ConnectAndRead();

    const auto connections = logbook.OfKind(LogbookKind::Connection);
    ASSERT_EQ(connections.size(), 1u);
    const LogbookEntry& entry = connections.front();
    EXPECT_EQ(entry.gauge.model, 1);
    EXPECT_FALSE(entry.gauge.serialNumber.isEmpty());
    EXPECT_FALSE(entry.gauge.hardwareIndex.isEmpty());
    EXPECT_FALSE(entry.gauge.firmwareVersion.isEmpty());
    const QJsonObject status = entry.details.value(QStringLiteral("status")).toObject();
    EXPECT_EQ(status.size(), 8) << "the eight rows of a Tessra2 L";
    EXPECT_EQ(status.value(QStringLiteral("firmware-version")).toString(),
              entry.gauge.firmwareVersion);
}

TEST_F(WindowLogbook, TheClockPanelAndTheServiceAreaKeepWhatTheyDid) {
    SimGauge& gauge = AddGauge(1);
    gauge.PinClock(QDateTime(QDate(2015, 2, 12), QTime(10, 11, 12)), clock.Peek());
    MakeWindow();
    ConnectAndRead();
    window->ConnectionArea->AdjustTimeButtonClick();
    window->ConnectionArea->TimeSetArea->ActionButtonClick(2); // to the computer's time

    const auto syncs = logbook.OfKind(LogbookKind::ClockSync);
    ASSERT_EQ(syncs.size(), 1u);
    EXPECT_TRUE(syncs.front()
                    .details.value(QStringLiteral("before"))
                    .toString()
                    .startsWith(u"2015-02-12T10:11"));
    EXPECT_EQ(syncs.front().details.value(QStringLiteral("after")).toString().left(10),
              QDate::currentDate().toString(Qt::ISODate));

    window->Navigate(Tile(Main::ServiceTile));
    dialogs.QueueMessageAnswers({MsgResult::Yes, MsgResult::Ok});
    window->ServiceArea->ResetNrtButtonClick();
    EXPECT_EQ(logbook.OfKind(LogbookKind::TotalReset).size(), 1u);
}

TEST_F(WindowLogbook, TheConfigurationAreaKeepsItsReadAndTheChangeItWrote) {
    SimGauge& gauge = AddGauge(1);
    gauge.Gauge().intensityUnit = 0; // mm/min
    Main& main = MakeWindow();
    main.Navigate(Tile(Main::ParameterTile));
    main.ParameterArea->ReadConfigurationButtonClick();
    const auto reads = logbook.OfKind(LogbookKind::ConfigurationRead);
    ASSERT_FALSE(reads.empty());
    EXPECT_EQ(reads.back().gauge.model, 1);

    auto* unit =
        main.ParameterArea->findChild<QComboBox*>(QStringLiteral("PrecipitationUnitComboBox"));
    ASSERT_NE(unit, nullptr);
    unit->setCurrentIndex(1); // mm/h
    main.ParameterArea->WriteConfigurationButtonClick();
    ASSERT_EQ(gauge.Gauge().intensityUnit, 1);

    const auto writes = logbook.OfKind(LogbookKind::ConfigurationWrite);
    ASSERT_EQ(writes.size(), 1u);
    const QJsonArray changes = writes.front().details.value(QStringLiteral("changes")).toArray();
    ASSERT_EQ(changes.size(), 1) << "only what changed";
    const QJsonObject change = changes.at(0).toObject();
    EXPECT_EQ(change.value(QStringLiteral("key")).toString(), "PRECIPITATIONUNIT");
    EXPECT_EQ(change.value(QStringLiteral("old")).toString(), "0");
    EXPECT_EQ(change.value(QStringLiteral("new")).toString(), "1");
}

TEST_F(WindowLogbook, AConfigurationSavedAndLoadedIsKeptWithItsFile) {
    AddGauge(1);
    Main& main = MakeWindow();
    main.Navigate(Tile(Main::ParameterTile));
    main.ParameterArea->ReadConfigurationButtonClick();
    const QString path = folder.filePath(QStringLiteral("gauge.ini"));
    dialogs.QueueFileAnswer(path);
    ASSERT_TRUE(main.ParameterArea->WriteToFileButtonClick());
    dialogs.QueueFileAnswer(path);
    ASSERT_TRUE(main.ParameterArea->ReadFromFileButtonClick());

    const QString file = QFileInfo(path).absoluteFilePath();
    const auto exports = logbook.OfKind(LogbookKind::ConfigurationExport);
    ASSERT_EQ(exports.size(), 1u);
    EXPECT_EQ(exports.front().files, QStringList{file});
    const auto imports = logbook.OfKind(LogbookKind::ConfigurationImport);
    ASSERT_EQ(imports.size(), 1u);
    EXPECT_EQ(imports.front().files, QStringList{file});
}

TEST_F(WindowLogbook, AFactoryResetIsKeptOnceConfirmed) {
    AddGauge(1);
    Main& main = MakeWindow();
    ConnectAndRead();
    main.Navigate(Tile(Main::ServiceTile));
    dialogs.QueueMessageAnswer(MsgResult::No);
    main.ServiceArea->FactoryResetButtonClick();
    EXPECT_TRUE(logbook.OfKind(LogbookKind::FactoryReset).empty()) << "refused";

    dialogs.QueueMessageAnswers({MsgResult::Yes, MsgResult::Ok});
    main.ServiceArea->FactoryResetButtonClick();
    EXPECT_EQ(logbook.OfKind(LogbookKind::FactoryReset).size(), 1u);
}

TEST_F(WindowLogbook, AMeasurementRunIsKeptWhenTheWindowCloses) {
    AddGauge(1);
    Main& main = MakeWindow();
    main.Navigate(Tile(Main::MeasurementTile));
    main.MeasurementArea->MPermanentButtonClick();
    for (int i = 0; i < 3; ++i)
        main.MeasurementArea->ContinousTimerTimer();
    EXPECT_TRUE(logbook.OfKind(LogbookKind::MeasurementRun).empty()) << "the run goes on";

    window.reset();

    const auto runs = logbook.OfKind(LogbookKind::MeasurementRun);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs.front().details.value(QStringLiteral("records")).toInt(), 3);
    EXPECT_EQ(runs.front().gauge.model, 1);
}
