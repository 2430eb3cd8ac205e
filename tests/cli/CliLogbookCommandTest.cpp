// tessra2-cli logbook: the listing with its filters and formats, and
// logbook sync with its exit codes, against a private PostgreSQL server.

#include "CliFixture.h"
#include "logbook/LocalLogbook.h"
#include "support/PostgresServer.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>

namespace {

LogbookEntry Entry(const char* serial, LogbookKind kind, const char* time, const QString& summary) {
    LogbookEntry entry;
    entry.gauge = {QLatin1String(serial), QStringLiteral("B"), 1, QStringLiteral("1.31")};
    entry.kind = kind;
    entry.timeUtc = QDateTime::fromString(QLatin1String(time), Qt::ISODate);
    entry.summary = summary;
    entry.details = {{QStringLiteral("changes"), 2}};
    entry.osUser = QStringLiteral("anna");
    entry.host = QStringLiteral("laptop-3");
    CompleteEntry(entry);
    return entry;
}

// A port on this computer where nothing listens.
quint16 ClosedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

class CliLogbook : public CliOnSim {
protected:
    void SetUp() override {
        LocalLogbook local(Path(), {}, QStringLiteral("cli-test"));
        for (const LogbookEntry& entry : entries)
            ASSERT_TRUE(local.Add(entry));
    }
    QString Path() const { return PathOf(QStringLiteral("logbook.sqlite")); }
    int RunLogbook(QStringList arguments) {
        return Run(QStringList{QStringLiteral("--logbook"), Path()} + arguments);
    }

    const std::vector<LogbookEntry> entries = {
        Entry("111", LogbookKind::Connection, "2024-05-01T08:00:00Z",
              QStringLiteral("Connected: Axo Tessra2 L")),
        Entry("111", LogbookKind::ConfigurationWrite, "2024-06-01T08:00:00Z",
              QStringLiteral("Configuration written; changed: HEATINGMODE, \"A\"")),
        Entry("222", LogbookKind::ConfigurationWrite, "2024-06-02T09:30:00Z",
              QStringLiteral("Configuration written; nothing changed")),
    };
};

} // namespace

TEST_F(CliLogbook, ListsTheEntriesNewestFirstFilteredAsTextJsonOrCsv) {
    ASSERT_EQ(RunLogbook({"logbook"}), 0) << err.toStdString();
    EXPECT_EQ(OutLines(),
              QStringList({"2024-06-02T09:30:00Z  222  config-write  Configuration written; "
                           "nothing changed",
                           "2024-06-01T08:00:00Z  111  config-write  Configuration written; "
                           "changed: HEATINGMODE, \"A\"",
                           "2024-05-01T08:00:00Z  111  connection  Connected: Axo Tessra2 L"}));

    ASSERT_EQ(RunLogbook({"logbook", "--serial", "111", "--kind", "config-write", "--json"}), 0);
    const QJsonArray json = QJsonDocument::fromJson(out.toUtf8()).array();
    ASSERT_EQ(json.size(), 1) << out.toStdString();
    const QJsonObject entry = json[0].toObject();
    EXPECT_EQ(entry.value("id").toString(), entries[1].id.toString(QUuid::WithoutBraces));
    EXPECT_EQ(entry.value("time").toString(), "2024-06-01T08:00:00.000Z");
    EXPECT_EQ(entry.value("details").toObject().value("changes").toInt(), 2);
    EXPECT_EQ(entry.value("os_user").toString(), "anna");

    ASSERT_EQ(RunLogbook({"logbook", "--since", "2024-06-01", "--csv"}), 0);
    ASSERT_EQ(OutLines().size(), 3) << out.toStdString();
    EXPECT_EQ(OutLines()[0], "id,time,serial_number,hardware_index,model,firmware_version,kind,"
                             "summary,details,files,os_user,host,program_version");
    // A field with a comma or quotes is quoted, its quotes doubled.
    EXPECT_TRUE(OutLines()[2].startsWith(entries[1].id.toString(QUuid::WithoutBraces) +
                                         ",2024-06-01T08:00:00.000Z,111,B,1,1.31,config-write,"
                                         "\"Configuration written; changed: HEATINGMODE, "
                                         "\"\"A\"\"\",\"{\"\"changes\"\":2}\",,anna,laptop-3,"))
        << OutLines()[2].toStdString();

    ASSERT_EQ(RunLogbook({"logbook", "--since", "2024-06-02T09:30:00"}), 0);
    EXPECT_EQ(OutLines().size(), 1);

    // Bad input is said and nothing is listed.
    EXPECT_EQ(RunLogbook({"logbook", "--kind", "repair"}), 2);
    EXPECT_TRUE(err.startsWith("Unknown kind: repair (connection, config-read,"))
        << err.toStdString();
    EXPECT_EQ(RunLogbook({"logbook", "--since", "2024-13-01"}), 2);
    EXPECT_EQ(err.trimmed(),
              "Not a date of the form YYYY-MM-DD or YYYY-MM-DDTHH:MM:SS: 2024-13-01");
    EXPECT_EQ(RunLogbook({"logbook", "--json", "--csv"}), 2);
    EXPECT_EQ(RunLogbook({"logbook", "list"}), 2);
    EXPECT_TRUE(out.isEmpty());
}

TEST_F(CliLogbook, SyncWithoutTheServerExitsThreeAndBadAddressesTwo) {
    EXPECT_EQ(RunLogbook({"logbook", "sync"}), 2);
    EXPECT_EQ(err.trimmed(), "No team logbook server is set. Name it once with --team-logbook "
                             "postgresql://user@host/database.");

    const QString url = QStringLiteral("postgresql://anna@127.0.0.1:%1/team").arg(ClosedPort());
    EXPECT_EQ(RunLogbook({"--team-logbook", url, "logbook", "sync"}), 3);
    EXPECT_TRUE(err.contains("cannot be reached")) << err.toStdString();
    EXPECT_TRUE(err.contains("Entries waiting for the next send: 3.")) << err.toStdString();
    // Kept for the next run.
    EXPECT_EQ(teamServer.Read(), url);
    EXPECT_EQ(RunLogbook({"logbook", "sync"}), 3);

    EXPECT_EQ(RunLogbook({"--team-logbook", "postgresql://anna:s3cret@db.example/team", "logbook",
                          "sync"}),
              2);
    EXPECT_FALSE(err.contains("s3cret")) << err.toStdString();
    EXPECT_TRUE(err.contains("must not contain a password")) << err.toStdString();
    EXPECT_EQ(RunLogbook({"--team-logbook", "postgresql://anna@db.example:0/team", "logbook"}), 2);
    EXPECT_TRUE(err.contains("the port must be a number from 1 to 65535")) << err.toStdString();
    EXPECT_EQ(RunLogbook({"--team-logbook", "mysql://anna@db.example/team", "logbook"}), 2);
    // A refused address leaves the kept one as it was; "off" forgets it.
    EXPECT_EQ(teamServer.Read(), url);
    EXPECT_EQ(RunLogbook({"--team-logbook", "off", "logbook", "sync"}), 2);
    EXPECT_TRUE(teamServer.Read().isEmpty());
}

TEST_F(CliLogbook, SyncSaysHowManyWereSentAndExitsZero) {
    PostgresServer server;
    if (!PostgresServer::Available())
        GTEST_SKIP() << "the PostgreSQL server is not installed";
    ASSERT_TRUE(server.Start()) << server.Error().toStdString();
    ASSERT_TRUE(server.CreateTeamDatabase("team")) << server.Error().toStdString();
    PgPassScope pgpass(server, "team");
    const QString url = server.TeamUrl("team");
    const QString shown = QStringLiteral("tester@127.0.0.1:%1/team").arg(server.Port());

    ASSERT_EQ(RunLogbook({"--team-logbook", url, "logbook", "sync"}), 0) << err.toStdString();
    EXPECT_TRUE(err.endsWith("Entries sent to the team logbook server " + shown +
                             ": 3. None are waiting.\n"))
        << err.toStdString();
    EXPECT_EQ(server.Sql("SELECT COUNT(*) FROM tessra2_logbook", "team"), QStringLiteral("3"));
    ASSERT_EQ(RunLogbook({"logbook", "sync"}), 0) << err.toStdString();
    EXPECT_EQ(err, "Entries sent to the team logbook server " + shown + ": 0. None are waiting.\n");
}
