#pragma once

// The ids of the program's texts in the language tables, by area. Code fetches
// a text by its name here, never by its number. The numbers are the language
// tables' own and never change.

namespace Texts {

// Texts several areas share.
namespace Common {
inline constexpr int ProgramTitle = 1;
inline constexpr int AccuracyTest = 7; // "Guided accuracy test": its tile and its report
inline constexpr int Connect = 10;
inline constexpr int EstablishConnection = 11;
inline constexpr int Connected = 12;
inline constexpr int LastConfigurationLabel = 17;
inline constexpr int FirmwareLabel = 18;      // "Firmware version:"
inline constexpr int SerialLabel = 19;        // "Serial number / HW Index:"
inline constexpr int IntensityUnitLabel = 22; // "Intensity units:"
inline constexpr int ReadFrom = 28;           // "Read from " and the model
inline constexpr int WriteTo = 29;            // "Write to " and the model
inline constexpr int LastFirmwareUpdateLabel = 44;
inline constexpr int ModelTypeLabel = 49; // "Axo Tessra2 type:"
inline constexpr int NotConnected = 91;
inline constexpr int Version = 130;
inline constexpr int NotAllValues = 132;
inline constexpr int StatusOk = 191;
inline constexpr int Failure = 192;
inline constexpr int Cancel = 226; // "&Cancel"
inline constexpr int Yes = 300;
inline constexpr int No = 301;
inline constexpr int CancelButton = 302; // "Cancel"
inline constexpr int OkButton = 303;
inline constexpr int ConfirmationCaption = 304;
inline constexpr int InformationCaption = 305;
inline constexpr int ErrorCaption = 306;
inline constexpr int WarningCaption = 307;
inline constexpr int Configuration = 550;
inline constexpr int TimeLabel = 560;
inline constexpr int Minutes = 590;
inline constexpr int FileNotRead = 702;
inline constexpr int FileNotWritten = 703;
inline constexpr int TraceNotWritten = 800;
inline constexpr int GaugeLost = 940;
inline constexpr int History = 1000;
} // namespace Common

// The main window and the search for a lost gauge.
namespace Main {
inline constexpr int TerminalTile = 8;
inline constexpr int FirmwareTile = 9;
inline constexpr int MeasurementTile = 34;
inline constexpr int ServiceTile = 558;
inline constexpr int Lost = 930;
inline constexpr int RecordsKept = 931;
inline constexpr int RecordsInMemory = 932;
inline constexpr int ComesBack = 933;
inline constexpr int WaitingStatus = 934;
inline constexpr int FoundStatus = 935;
inline constexpr int OtherGauge = 936;
inline constexpr int NotWaitingStatus = 937;
} // namespace Main

// The list of connected adapters.
namespace Devices {
inline constexpr int Window = 80;
inline constexpr int Title = 81;
inline constexpr int NumberColumn = 85;
inline constexpr int DescriptionColumn = 86;
inline constexpr int SerialColumn = 87;
inline constexpr int Start = 90;
inline constexpr int NoSerial = 100;
inline constexpr int NotOpened = 101;
} // namespace Devices

// The connection area.
namespace Connection {
inline constexpr int Title = 552;
inline constexpr int SetTime = 596;
} // namespace Connection

// The wait for a measurement.
namespace Wait {
inline constexpr int Measuring = 287;
inline constexpr int WaitCaption = 317;
inline constexpr int ErrorsOccured = 401;
} // namespace Wait

// The labels of the gauge settings.
namespace Settings {
inline constexpr int TemperatureUnitLabel = 21;    // "Temperature units:"
inline constexpr int HeatingModeLabel = 23;        // "Heating mode:"
inline constexpr int NominalTemperatureLabel = 24; // "Nominal heating temperature:"
inline constexpr int InterfaceLabel = 25;          // "Communication interface:"
inline constexpr int ProtocolLabel = 26;           // "RS-485 protocol type:"
inline constexpr int ImpulseOutputLabel = 27;      // "Impulse output frequency:"
inline constexpr int BusAddressLabel = 48;         // "Bus address:"
inline constexpr int ImpulseFactorLabel = 108;     // "Impuls factor:"
inline constexpr int ThresholdLabel = 561;         // "Threshold temperature:"
inline constexpr int SwitchTimeLabel = 562;        // "Switching time:"
inline constexpr int DurationLabel = 563;          // "Power on duration:"
inline constexpr int SelfTestLabel = 564;          // "Self-test interval:"
} // namespace Settings

// The configuration area and its files.
namespace Config {
inline constexpr int ReadFromFile = 46;
inline constexpr int WriteToFile = 47;
inline constexpr int ExportTitle = 142;
inline constexpr int ImportTitle = 143;
inline constexpr int HeatingTitle = 565;
inline constexpr int NoModelInFile = 700;
inline constexpr int OtherModelInFile = 701;
} // namespace Config

// The measurement area, its charts, its journal and its export.
namespace Measurement {
inline constexpr int Start = 36;
inline constexpr int Export = 41;
inline constexpr int MeasurementTitles[] = {110, 111, 112, 113, 114, 115, 116, 117, 118};
inline constexpr int ContinuousTitles[] = {120, 121, 122};
inline constexpr int Warning = 193;
inline constexpr int ErrorsAndWarnings = 194;
inline constexpr int Advice = 457;
inline constexpr int MeasurementTitle = 553;
inline constexpr int ContinuousTitle = 554;
inline constexpr int AnalysisHeader = 555;
inline constexpr int Analysis = 557;
inline constexpr int Permanent = 595;
inline constexpr int InactiveWhileUsb = 623;
inline constexpr int FolderNotWritable = 910;
inline constexpr int NotWritten = 911;
inline constexpr int CsvTimeTitle = 912;
inline constexpr int NoMark = 913;
inline constexpr int BadLine = 914;
inline constexpr int OtherTime = 915;
inline constexpr int NotRead = 916;
inline constexpr int NotOpen = 917;
inline constexpr int Pause = 920;
inline constexpr int JournalFailed = 941;
} // namespace Measurement

// The guided precision test, its report and its log.
namespace Precision {
inline constexpr int Exit = 215;
inline constexpr int WelcomeTitle = 220;
// The welcome page's rows of instructions.
inline constexpr int WelcomeRows[] = {221, 222, 229, 219, 218, 217, 450, 451, 452, 223};
inline constexpr int Continue = 224;
inline constexpr int Back = 225;
inline constexpr int Progress = 227;
inline constexpr int Step = 228;
inline constexpr int ReadStatusTitle = 236;
inline constexpr int TriesToConnect = 237; // "The assistant will now try to ..."
inline constexpr int MayTakeTwentySeconds = 238;
inline constexpr int NoDriver = 240;
inline constexpr int Scanning = 241;
inline constexpr int Reading = 243;
inline constexpr int Bucket200 = 244;
inline constexpr int BucketType = 246;
inline constexpr int BusAddress = 247;
inline constexpr int NoGauge = 248;
inline constexpr int ProceedAfterStatus = 249;
inline constexpr int StatusRead = 250;
inline constexpr int ApplyBaseTitle = 260;
inline constexpr int ApplyBaseRows[] = {263, 265};
inline constexpr int BadInput = 267;
inline constexpr int DeterminesBase = 280;
inline constexpr int BaseDetermined = 281;
inline constexpr int ProceedAfterBase = 282;
inline constexpr int MeasureBaseTitle = 288;
inline constexpr int ApplyTestTitle = 330;
inline constexpr int ApplyTestRows[] = {331, 332};
inline constexpr int MeasureTestTitle = 350;
inline constexpr int DeterminesTest = 351;
inline constexpr int MeasuredTest = 352;
inline constexpr int TestDetermined = 353;
inline constexpr int WeightRequestTitle = 354;
inline constexpr int TestWeightDetails = 355;
inline constexpr int RepeatQuestion = 358;
inline constexpr int ProceedAfterTest = 359;
inline constexpr int EvaluationTitle = 370;
inline constexpr int DetailsBelow = 371;
inline constexpr int BaseWeight = 372;
inline constexpr int TotalWeight = 375;
inline constexpr int AppliedWeight = 376;
inline constexpr int PermittedDeviation = 377;
inline constexpr int Deviation = 378;
inline constexpr int Passed = 379;
inline constexpr int Date = 381;
inline constexpr int MeasuredTestWeight = 384;
inline constexpr int Finished = 400;
inline constexpr int PassedMessage = 404;
inline constexpr int NotPassedMessage = 405;
inline constexpr int RecommendedWeights = 439;
inline constexpr int Report = 605;
inline constexpr int GeneratingReport = 606;
inline constexpr int Print = 760;
inline constexpr int Export = 761;
inline constexpr int Close = 762;
inline constexpr int NoLogWritten = 764;
} // namespace Precision

// The firmware update and its backup.
namespace Firmware {
inline constexpr int Start = 161;
inline constexpr int LoaderTitle = 162;
inline constexpr int Initializing = 163;
inline constexpr int Cancelled = 164;
inline constexpr int Initialized = 165;
inline constexpr int DirectUpdate = 166;
inline constexpr int Preparing = 167;
inline constexpr int Synchronized = 170;
inline constexpr int FileNotOpened = 171;
inline constexpr int Succeeded = 173;
inline constexpr int Failed = 174;
inline constexpr int Transfer = 175;
inline constexpr int Confirm = 177;
inline constexpr int NoHandshake = 211;
inline constexpr int LoadingFile = 559;
inline constexpr int SwitchingBaudRate = 593;
inline constexpr int UploadFinished = 620;
inline constexpr int Checking = 621;
inline constexpr int Closing = 622;
inline constexpr int BackupReading = 740;
inline constexpr int BackupSaved = 741;
inline constexpr int BackupFailed = 742;
inline constexpr int NotRead = 743;
inline constexpr int NotWritten = 744;
inline constexpr int NoGauge = 745;
inline constexpr int TooLarge = 746;
inline constexpr int EmptyImage = 747;
inline constexpr int ReportedVersion = 748;
inline constexpr int NoIdentification = 749;
inline constexpr int DateNotRecorded = 750;
inline constexpr int NotAnswering = 751;
inline constexpr int AdapterLost = 752;
} // namespace Firmware

// The service area.
namespace Service {
inline constexpr int ResetTotalLabel = 30;
inline constexpr int FactoryResetLabel = 32;
inline constexpr int Reset = 33;
inline constexpr int Copyright = 131;
inline constexpr int ResetFailed = 206;
inline constexpr int ResetDone = 207;
inline constexpr int ResetQuestion = 208;
inline constexpr int FactoryQuestion = 209;
inline constexpr int HeatingQuestion = 515;
} // namespace Service

// The gauge clock.
namespace Clock {
inline constexpr int ModelS = 572;
inline constexpr int Title = 597;
inline constexpr int GaugeTime = 598;
inline constexpr int NewTime = 599;
inline constexpr int Buttons[] = {600, 601, 602};
inline constexpr int InvalidTime = 603;
inline constexpr int TimeNotSet = 604;
} // namespace Clock

// The SDI-12 terminal.
namespace Terminal {
inline constexpr int CommandLabel = 311;
inline constexpr int AutomaticAddress = 591;
inline constexpr int CapitalsOnly = 592;
inline constexpr int GaugeLost = 938;
inline constexpr int GaugeBack = 939;
} // namespace Terminal

// The gauge handler.
namespace Gauge {
// The status word's bits, from 1024 down to 1: "Tessra main board not calibrated", ...
inline constexpr int StatusBits[] = {180, 181, 182, 183, 184, 185, 186, 187, 188, 189, 190};
} // namespace Gauge

// The connection checks.
namespace Doctor {
inline constexpr int CheckNames[] = {852, 853, 854, 855, 856, 857}; // in the order of Check
inline constexpr int Ok = 858;
inline constexpr int Problem = 859;
inline constexpr int NotApplicable = 860;
inline constexpr int FixLabel = 861;
inline constexpr int ChecksNotAvailable = 895;
inline constexpr int ConnectionChecks = 896;
inline constexpr int NoProblem = 897;
inline constexpr int ProblemsFound = 898;
} // namespace Doctor

// The message dialogs.
namespace Dialogs {
inline constexpr int ShowDetails = 850;
inline constexpr int HideDetails = 851;
} // namespace Dialogs

// The logbook: its entries and its file.
namespace Logbook {
inline constexpr int Connected = 950;
inline constexpr int ConfigurationRead = 951;
inline constexpr int ConfigurationWritten = 952;
inline constexpr int NothingChanged = 953;
inline constexpr int Exported = 954;
inline constexpr int Imported = 955;
inline constexpr int ClockSet = 956;
inline constexpr int ClockSynchronised = 957;
inline constexpr int TotalReset = 958;
inline constexpr int FactoryReset = 959;
inline constexpr int FirmwareUpdated = 960;
inline constexpr int FirmwareFailed = 961;
inline constexpr int FirmwareCancelled = 962;
inline constexpr int TestPassed = 963;
inline constexpr int TestNotPassed = 964;
inline constexpr int MeasurementRun = 965;
inline constexpr int CannotWrite = 970;
inline constexpr int Damaged = 971;
inline constexpr int NewerSchema = 972;
inline constexpr int NoFolder = 973;
} // namespace Logbook

// The team logbook server.
namespace TeamServer {
inline constexpr int Refused = 974;
inline constexpr int NoTable = 975;
inline constexpr int OlderTable = 976;
inline constexpr int Unreachable = 977;
inline constexpr int Failed = 978;
inline constexpr int EntriesWait = 979;
inline constexpr int NotValid = 980;
inline constexpr int NotPostgresql = 981;
inline constexpr int Password = 982;
inline constexpr int NoUser = 983;
inline constexpr int NoHost = 984;
inline constexpr int NoDatabase = 985;
inline constexpr int BadPort = 986;
inline constexpr int BadSslMode = 987;
inline constexpr int UnknownParameter = 988;
inline constexpr int NowUsed = 995;
inline constexpr int NoLongerUsed = 996;
} // namespace TeamServer

// The gauge history window.
namespace History {
inline constexpr int WindowTitle = 1001;
inline constexpr int AllKinds = 1002;
// The kinds of entries.
inline constexpr int KindConnection = 1003;
inline constexpr int KindConfigurationRead = 1004;
inline constexpr int KindConfigurationWrite = 1005;
inline constexpr int KindConfigurationExport = 1006;
inline constexpr int KindConfigurationImport = 1007;
inline constexpr int KindClockSet = 1008;
inline constexpr int KindClockSync = 1009;
inline constexpr int KindTotalReset = 1010;
inline constexpr int KindFactoryReset = 1011;
inline constexpr int KindFirmwareUpdate = 1012;
inline constexpr int KindPrecisionTest = 1013;
inline constexpr int KindMeasurementRun = 1014;
inline constexpr int Columns[] = {1015, 1016, 1017, 1018, 1019, 1020};
inline constexpr int Export = 1021;
inline constexpr int Deviation = 1022;
inline constexpr int Permitted = 1023;
inline constexpr int TeamReading = 1024;
inline constexpr int TeamShown = 1025;
inline constexpr int TeamUnreadable = 1026;
inline constexpr int NoFile = 1027;
inline constexpr int NotOpened = 1029;
} // namespace History

// The command-line program.
namespace Cli {
inline constexpr int UnknownCommand = 801;
inline constexpr int WrongArguments = 802;
inline constexpr int SeveralAdapters = 803;
inline constexpr int NoSuchAdapter = 804;
inline constexpr int NotAsked = 805;
inline constexpr int UnknownKey = 806;
inline constexpr int NotValid = 807;
inline constexpr int NotKeyValue = 808;
inline constexpr int NotATime = 809;
inline constexpr int NoAnswer = 810;
inline constexpr int NotConfirmed = 811;
inline constexpr int WriteQuestion = 812;
inline constexpr int HeatingAlwaysOn = 813;
inline constexpr int NotUsed = 814;
inline constexpr int ImageNotRead = 815;
inline constexpr int UnknownLanguage = 816;
inline constexpr int Prompt = 817;
inline constexpr int NotRead = 818;
inline constexpr int NothingWritten = 819;
inline constexpr int Excluded = 820;
inline constexpr int NotForCommand = 821;
inline constexpr int Written = 822;
inline constexpr int Saved = 823;
inline constexpr int AdapterLost = 900;
inline constexpr int GaugeBack = 901;
inline constexpr int NotBack = 902;
inline constexpr int OtherGauge = 903;
inline constexpr int AllSent = 990;
inline constexpr int SomeWait = 991;
inline constexpr int NoTeamServer = 992;
inline constexpr int UnknownKind = 993;
inline constexpr int NotADate = 994;
inline constexpr int Waiting = 997;
} // namespace Cli

// First entries of lists; entry i is the first + i. Only the vocabulary reads these.
namespace Lists {
inline constexpr int TemperatureUnit = 50; // "°C", "°F"
inline constexpr int IntensityUnit = 55;   // "mm/min", "mm/h", "inch/min", "inch/h"
inline constexpr int HeatingMode = 60;     // "deactivated", "permanent", ... "Precipitation events"
inline constexpr int Interface = 65;       // "SDI-12", "RS-485", "RS-485 4 wire"
inline constexpr int ProtocolSummary = 68; // code 0: "SDI-12 protocol"
inline constexpr int ImpulseOutput = 75;   // "5Hz", "2Hz"
inline constexpr int GaugeTypes[] = {244, 245, 251, 252, 253};
inline constexpr int WeightUnit = 314;
inline constexpr int ImpulseFactorSummary = 529; // code 1: text 530 "0.1"
inline constexpr int ModelName = 570;
inline constexpr int Tessra2Protocol = 580; // "SDI-12 Protocol", "ASCII Text 19200 bd", ...
inline constexpr int Protocol = 610;        // "SDI-12 Protocol", "ASCII Text 1200 bd", ...
} // namespace Lists

} // namespace Texts
