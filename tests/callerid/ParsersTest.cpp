// What the lines write, read as the seat needs it: the modem's report lines,
// the exchange's manager messages and call events, the fed lines of the local
// port, the numbers they carry and the [CallerId] entry that picks a source.
// Samples look like what such devices write, garbage included.
#include "callerid/CallerIdSettings.h"
#include "callerid/LineBuffer.h"
#include "callerid/LineSource.h"
#include "callerid/ManagerProtocol.h"
#include "callerid/ModemReport.h"
#include "callerid/PhoneNumber.h"
#include "data/ConnectionSettings.h"

#include <gtest/gtest.h>

using namespace rv;

namespace {

// Gives gtest a std::string, so EXPECT_EQ can compare against a C string literal and print both
// sides when a row fails.
std::string str(const QString &s)
{
    return s.toStdString();
}

} // namespace

// ---------------------------------------------------------------- numbers

TEST(PhoneNumberTest, NumbersAreReducedToTheDigitsTheRegisterHolds)
{
    // One row per raw text: the kind classifyNumber must give it and what normaliseNumber must
    // keep under a limit of eight digits.
    struct Case {
        const char *raw;
        CallerNumber::Kind kind;
        const char *eight; // normalised, keeping eight digits
    };
    // Traced rows: "+55 (85) 98888-7777" keeps only its digits, 5585988887777, and then the last
    // eight, 88887777; "085.3222.1111" likewise gives 32221111; "3339999" has seven, so it stays
    // whole. "P", "O", "p", "<unknown>", "anonymous" and the empty text are all Withheld. A letter
    // or any trailing text among the digits makes the number Invalid. Withheld and Invalid both
    // normalise to the empty text.
    const Case cases[] = {
        {"32221111", CallerNumber::Kind::Number, "32221111"},
        {"8532221111", CallerNumber::Kind::Number, "32221111"},
        {"+55 (85) 98888-7777", CallerNumber::Kind::Number, "88887777"},
        {"085.3222.1111", CallerNumber::Kind::Number, "32221111"},
        {"3339999", CallerNumber::Kind::Number, "3339999"}, // shorter: kept whole
        {"  32221111  ", CallerNumber::Kind::Number, "32221111"},
        {"P", CallerNumber::Kind::Withheld, ""},
        {"O", CallerNumber::Kind::Withheld, ""},
        {"p", CallerNumber::Kind::Withheld, ""},
        {"<unknown>", CallerNumber::Kind::Withheld, ""},
        {"anonymous", CallerNumber::Kind::Withheld, ""},
        {"", CallerNumber::Kind::Withheld, ""},
        {"3222x111", CallerNumber::Kind::Invalid, ""},
        {"NMBR", CallerNumber::Kind::Invalid, ""},
        {"+-()", CallerNumber::Kind::Invalid, ""},
        {"32221111; drop table cliente", CallerNumber::Kind::Invalid, ""},
    };
    // Each row checks both functions on the same text, and streams the raw text into any failure
    // so that the failing row names itself.
    for (const Case &c : cases) {
        const QString raw = QString::fromUtf8(c.raw);
        EXPECT_EQ(classifyNumber(raw).kind, c.kind) << c.raw;
        EXPECT_EQ(str(normaliseNumber(raw, 8)), c.eight) << c.raw;
    }
    // The limit is the caller's: with four, 8532221111 keeps its last four digits, 1111.
    EXPECT_EQ(str(normaliseNumber(QStringLiteral("8532221111"), 4)), "1111");
}

// ------------------------------------------------------------------ lines

TEST(LineBufferTest, LinesEndAtAnyTerminatorAndMayComeInPieces)
{
    // A buffer with no length given, so it uses its default limit.
    LineBuffer lines;
    // No terminator yet: append returns nothing and keeps "RI" to join with the next piece.
    EXPECT_TRUE(lines.append("RI").isEmpty());
    // A lone CR ends a line. In the next append, the leading LF only finishes that CR LF. "\n\n"
    // gives "NMBR = 1" and then one empty line. In "NAME = A\r\r\n", the second CR ends an empty
    // line and its LF belongs to it, so only one "" follows.
    EXPECT_EQ(lines.append("NG\r"), QList<QByteArray>{"RING"});
    // The LF of that CR LF comes in the next read: no blank line from it.
    EXPECT_EQ(lines.append("\nNMBR = 1\n\nNAME = A\r\r\n"),
              (QList<QByteArray>{"NMBR = 1", "", "NAME = A", ""}));
}

TEST(LineBufferTest, AnOverlongLineIsDroppedWholeAndTheNextOneRead)
{
    // Lines are limited to 16 bytes here.
    LineBuffer lines(16);
    // 1000 bytes with no terminator go over the limit. Nothing is returned, and the same holds
    // while the line keeps growing across reads.
    EXPECT_TRUE(lines.append(QByteArray(1000, 'R')).isEmpty());
    EXPECT_TRUE(lines.append(QByteArray(1000, 'R')).isEmpty());
    // "RRR\n" finally ends the overlong line. It is dropped whole, with none of its tail returned,
    // and "RING" after it is read as usual.
    EXPECT_EQ(lines.append("RRR\nRING\n"), QList<QByteArray>{"RING"});
    // An unfinished line is held back in the buffer.
    lines.append("half a li");
    // clear throws the held bytes away, so the next piece starts a fresh line and gives only "ne".
    lines.clear(); // the device went away
    EXPECT_EQ(lines.append("ne\n"), QList<QByteArray>{"ne"});
}

// ------------------------------------------------------------------ modem

TEST(ModemReportTest, TheFormattedReportAndTheAnswersAreRead)
{
    // Each row holds a raw report line and the kind and trimmed value that readModemLine must give
    // for it.
    struct Case {
        QByteArray line;
        ModemLine::Kind kind;
        const char *value;
    };
    // The rows show the rules. Keywords match in any case and with spaces around them. The spaces
    // around "=" are optional. DDN_NMBR is read as a number too. The value is the text after "="
    // with outer spaces trimmed and inner ones kept. A line with no keyword, no "=", an unknown
    // keyword, stray leading bytes or RING twice is Other, with an empty value. The explicit
    // length of 7 keeps all seven bytes of that sample.
    const Case cases[] = {
        {"RING", ModemLine::Kind::Ring, ""},
        {"  ring ", ModemLine::Kind::Ring, ""},
        {"DATE = 0121", ModemLine::Kind::Date, "0121"},
        {"TIME = 1000", ModemLine::Kind::Time, "1000"},
        {"NMBR = 8532221111", ModemLine::Kind::Number, "8532221111"},
        {"NMBR=P", ModemLine::Kind::Number, "P"},
        {"nmbr = O", ModemLine::Kind::Number, "O"},
        {"DDN_NMBR= 32221111", ModemLine::Kind::Number, "32221111"},
        {"NAME = MARIA DA SILVA", ModemLine::Kind::Name, "MARIA DA SILVA"},
        {"OK", ModemLine::Kind::Ok, ""},
        {"ERROR", ModemLine::Kind::Error, ""},
        // Garbage and lines that mean nothing here.
        {"", ModemLine::Kind::Other, ""},
        {"AT+VCID=1", ModemLine::Kind::Other, ""},
        {"MESG = 060342313232", ModemLine::Kind::Other, ""},
        {"= 32221111", ModemLine::Kind::Other, ""},
        {"NMBR 32221111", ModemLine::Kind::Other, ""},
        {QByteArray("\x80\xff\x01RING", 7), ModemLine::Kind::Other, ""},
        {"RINGRING", ModemLine::Kind::Other, ""},
    };
    for (const Case &c : cases) {
        // Both the kind and the value are checked, and the line's bytes are printed if either
        // differs.
        const ModemLine read = readModemLine(c.line);
        EXPECT_EQ(read.kind, c.kind) << c.line.toStdString();
        EXPECT_EQ(str(read.value), c.value) << c.line.toStdString();
    }
}

// --------------------------------------------------------------- fed lines

TEST(FedLineTest, ANumberPerLineWithAnOptionalName)
{
    // Each row says whether readFedLine accepts the line and, if so, which number and name it must
    // hold.
    struct Case {
        QByteArray line;
        bool read;
        const char *number;
        const char *name;
    };
    // Outer spaces are trimmed, but inner spaces and dashes stay, because the number is not
    // normalised at this stage. A tab or a semicolon separates the name. "P" is accepted as it
    // stands. Empty or blank lines, words, a request line and a name with no number are refused.
    const Case cases[] = {
        {"32221111", true, "32221111", ""},
        {" 85 3222-1111 ", true, "85 3222-1111", ""},
        {"32221111\tMARIA DA SILVA", true, "32221111", "MARIA DA SILVA"},
        {"32221111;MARIA", true, "32221111", "MARIA"},
        {"P", true, "P", ""},
        {"", false, "", ""},
        {"   ", false, "", ""},
        {"hello", false, "", ""},
        {"GET / HTTP/1.1", false, "", ""},
        {";MARIA", false, "", ""},
    };
    for (const Case &c : cases) {
        const auto fed = readFedLine(c.line);
        // ASSERT stops the whole test at the first row whose acceptance differs. The fields are
        // read only when a line was accepted.
        ASSERT_EQ(fed.has_value(), c.read) << c.line.toStdString();
        if (fed) {
            EXPECT_EQ(str(fed->number), c.number);
            EXPECT_EQ(str(fed->name), c.name);
        }
    }
}

// --------------------------------------------------------------- exchange

namespace {

// The exchange's bytes of one message, as it writes them.
QByteArray message(std::initializer_list<std::pair<const char *, const char *>> fields)
{
    // Writes each pair as "Key: value\r\n"; for example, {{"Event","Hangup"}} becomes "Event:
    // Hangup\r\n\r\n" once the closing blank line is added.
    QByteArray bytes;
    for (const auto &[k, v] : fields)
        bytes += QByteArray(k) + ": " + v + "\r\n";
    return bytes + "\r\n";
}

ManagerMessage parsed(std::initializer_list<std::pair<const char *, const char *>> fields)
{
    // A fresh reader on each call, so no bytes carry over from one sample to the next.
    ManagerReader reader;
    const QList<ManagerMessage> m = reader.append(message(fields));
    // Gives an empty ManagerMessage when the bytes formed no message, so callers can still call
    // value() on the result.
    return m.isEmpty() ? ManagerMessage{} : m.first();
}

QStringList events(ExchangeCalls &calls, std::initializer_list<std::pair<const char *, const char *>> fields)
{
    // Renders each event that ExchangeCalls::take returns, in the same text as Heard in the source
    // tests. A ring with no name is trimmed so no trailing space is left, and an end says answered
    // or missed.
    QStringList out;
    for (const ExchangeCallEvent &e : calls.take(parsed(fields)))
        out << (e.kind == ExchangeCallEvent::Kind::Ringing
                    ? QStringLiteral("ring %1 %2").arg(e.number, e.name).trimmed()
                    : QStringLiteral("end %1 %2").arg(e.number, e.answered ? QStringLiteral("answered")
                                                                          : QStringLiteral("missed")));
    return out;
}

} // namespace

TEST(ManagerReaderTest, MessagesAreCutAtBlankLinesWhateverTheReads)
{
    ManagerReader reader;
    // The greeting line is no message; a message may come in any pieces.
    EXPECT_TRUE(reader.append("Call Manager/5.0.1\r\nResponse: Succ").isEmpty());
    // This piece completes the Response line. Its blank line closes the first message, and the
    // Event line after it starts a second message that stays pending.
    const QList<ManagerMessage> first = reader.append("ess\r\nActionID: ravelto-login\r\nMessage: Authentication "
                                                      "accepted\r\n\r\nEvent: FullyBooted\r\n");
    ASSERT_EQ(first.size(), 1);
    // Keys are looked up in any case: "response" and "MESSAGE" both find their fields.
    EXPECT_EQ(str(first[0].value(QStringLiteral("response"))), "Success");
    EXPECT_EQ(str(first[0].value(QStringLiteral("MESSAGE"))), "Authentication accepted");
    EXPECT_FALSE(first[0].has(QStringLiteral("Event")));
    // The first blank line closes the pending message, and the blank lines after it make no empty
    // messages.
    const QList<ManagerMessage> second = reader.append("Status: Fully Booted\r\n\r\n\r\n\r\n");
    ASSERT_EQ(second.size(), 1); // blank lines between messages make none
    EXPECT_EQ(str(second[0].value(QStringLiteral("Event"))), "FullyBooted");
    // A value may hold colons.
    EXPECT_EQ(str(parsed({{"Event", "Newchannel"}, {"Exten", "s:1"}}).value(QStringLiteral("Exten"))), "s:1");
}

TEST(ManagerReaderTest, GarbageMakesNoMessageAndAnAbsurdOneIsDropped)
{
    ManagerReader reader;
    // Three blocks, each closed by a blank line: one with no colon, one with an empty key and one
    // of control bytes. None of them makes a message.
    EXPECT_TRUE(reader.append("garbage without colon\r\n\r\n:no key\r\n\r\n\x01\x02\x03\r\n\r\n").isEmpty());
    // A thousand fields in one message go over the reader's limit, so the message is dropped whole
    // once its blank line comes.
    QByteArray huge;
    for (int i = 0; i < 1000; ++i)
        huge += "Variable: x=" + QByteArray::number(i) + "\r\n";
    EXPECT_TRUE(reader.append(huge + "\r\n").isEmpty());
    // After the drop, the reader is back in step and reads the next message.
    EXPECT_EQ(reader.append(message({{"Event", "Hangup"}})).size(), 1); // the next one is read
}

TEST(ManagerActionTest, AValueCannotSmuggleInAnActionOfItsOwn)
{
    // The CR and LF in the value are removed. The Secret stays one line, so its text cannot start
    // a new line of its own, and the action ends with the single blank line managerAction writes.
    EXPECT_EQ(managerAction({{QStringLiteral("Action"), QStringLiteral("Login")},
                             {QStringLiteral("Secret"), QStringLiteral("x\r\n\r\nAction: Originate")}}),
              QByteArray("Action: Login\r\nSecret: xAction: Originate\r\n\r\n"));
}

TEST(ExchangeCallsTest, ANewRingingChannelRingsAndItsAnswerOrHangUpEndsIt)
{
    // No extensions and no queues: any ringing channel is a call. A Newchannel in state 4 rings,
    // and a later channel with the same Linkedid is treated as part of that call.
    ExchangeCalls calls({}, {});
    // An inbound call: the caller's channel is created ringing.
    EXPECT_EQ(events(calls, {{"Event", "Newchannel"}, {"Channel", "DAHDI/i1/8532221111-1"}, {"ChannelState", "4"},
                             {"ChannelStateDesc", "Ring"}, {"CallerIDNum", "8532221111"},
                             {"CallerIDName", "MARIA DA SILVA"}, {"Uniqueid", "1700000000.1"},
                             {"Linkedid", "1700000000.1"}}),
              QStringList{QStringLiteral("ring 8532221111 MARIA DA SILVA")});
    // The telephone it rings (another channel of the same call) rings no second time.
    EXPECT_TRUE(events(calls, {{"Event", "Newchannel"}, {"Channel", "PJSIP/201-00000002"}, {"ChannelState", "0"},
                               {"CallerIDNum", "201"}, {"Uniqueid", "1700000000.2"}, {"Linkedid", "1700000000.1"}})
                    .isEmpty());
    // Answered.
    EXPECT_EQ(events(calls, {{"Event", "Newstate"}, {"ChannelState", "6"}, {"ChannelStateDesc", "Up"},
                             {"Uniqueid", "1700000000.1"}}),
              QStringList{QStringLiteral("end 8532221111 answered")});
    // The hang-up after the conversation says nothing more.
    EXPECT_TRUE(events(calls, {{"Event", "Hangup"}, {"Uniqueid", "1700000000.1"}, {"Cause", "16"}}).isEmpty());
    // Up on the caller's Uniqueid ended the call as answered, and after the Hangup none of the
    // call is held.
    EXPECT_EQ(calls.tracked(), 0);

    // A caller who gives up: the hang-up of a call never answered.
    EXPECT_EQ(events(calls, {{"Event", "Newchannel"}, {"ChannelStateDesc", "Ring"}, {"CallerIDNum", "<unknown>"},
                             {"CallerIDName", "<unknown>"}, {"Uniqueid", "1700000001.3"}}),
              QStringList{QStringLiteral("ring <unknown>")});
    // A Hangup with no answer before it ends the call as missed. The ring before shows that
    // ChannelStateDesc Ring alone is enough to ring. The number "<unknown>" is passed on as it
    // stands, while the name "<unknown>" is left out.
    EXPECT_EQ(events(calls, {{"Event", "Hangup"}, {"Uniqueid", "1700000001.3"}}),
              QStringList{QStringLiteral("end <unknown> missed")});
}

TEST(ExchangeCallsTest, WithExtensionsOnlyTheSeatsRingingTelephoneCounts)
{
    // Only channels of these telephones count. A bare "201" matched "PJSIP/201-…", so the
    // technology in front of it is ignored, while "SIP/305" must match with its technology. The
    // caller is taken from ConnectedLineNum and ConnectedLineName.
    ExchangeCalls calls({QStringLiteral("201"), QStringLiteral("SIP/305")}, {});
    // The caller's own channel is not this seat's.
    EXPECT_TRUE(events(calls, {{"Event", "Newchannel"}, {"Channel", "DAHDI/i1/8532221111-1"}, {"ChannelState", "4"},
                               {"CallerIDNum", "8532221111"}, {"Uniqueid", "1.1"}, {"Linkedid", "1.1"}})
                    .isEmpty());
    // Another seat's telephone rings: not this one.
    EXPECT_TRUE(events(calls, {{"Event", "Newstate"}, {"Channel", "PJSIP/202-00000001"}, {"ChannelState", "5"},
                               {"CallerIDNum", "202"}, {"ConnectedLineNum", "8532221111"}, {"Uniqueid", "1.2"},
                               {"Linkedid", "1.1"}})
                    .isEmpty());
    // This seat's telephone rings: the caller is the connected line.
    EXPECT_EQ(events(calls, {{"Event", "Newstate"}, {"Channel", "PJSIP/201-00000003"}, {"ChannelState", "5"},
                             {"CallerIDNum", "201"}, {"ConnectedLineNum", "8532221111"},
                             {"ConnectedLineName", "MARIA"}, {"Uniqueid", "1.3"}, {"Linkedid", "1.1"}}),
              QStringList{QStringLiteral("ring 8532221111 MARIA")});
    // Picked up at another seat's telephone, then this one stops ringing:
    // the call's channel that came up is not this seat's.
    EXPECT_TRUE(events(calls, {{"Event", "Newstate"}, {"Channel", "PJSIP/202-00000001"}, {"ChannelState", "6"},
                               {"Uniqueid", "1.2"}})
                    .isEmpty());
    // This seat's own channel hangs up without ever coming Up, so for this seat the call is
    // missed, even though it was answered elsewhere.
    EXPECT_EQ(events(calls, {{"Event", "Hangup"}, {"Channel", "PJSIP/201-00000003"}, {"Uniqueid", "1.3"}}),
              QStringList{QStringLiteral("end 8532221111 missed")});
    // A technology-qualified extension, through a Local channel.
    EXPECT_EQ(events(calls, {{"Event", "Newchannel"}, {"Channel", "SIP/305-0000000a"}, {"ChannelState", "5"},
                             {"ConnectedLineNum", "<unknown>"}, {"CallerIDNum", "32221112"}, {"Uniqueid", "2.1"}}),
              QStringList{QStringLiteral("ring 32221112")});
    // The ring before shows that when ConnectedLineNum is "<unknown>", the channel's own
    // CallerIDNum is told instead. Up on its Uniqueid, with no Channel field, then ends the call
    // as answered.
    EXPECT_EQ(events(calls, {{"Event", "Newstate"}, {"ChannelState", "6"}, {"Uniqueid", "2.1"}}),
              QStringList{QStringLiteral("end 32221112 answered")});
}

TEST(ExchangeCallsTest, WithQueuesACallerJoiningTheSeatsQueueRings)
{
    // A queue is set, so only callers joining that queue ring.
    ExchangeCalls calls({}, {QStringLiteral("atendimento")});
    // With a queue set, a ringing Newchannel alone says nothing.
    EXPECT_TRUE(events(calls, {{"Event", "Newchannel"}, {"ChannelState", "4"}, {"CallerIDNum", "8532221111"},
                               {"Uniqueid", "3.1"}})
                    .isEmpty());
    // Joining a different queue says nothing.
    EXPECT_TRUE(events(calls, {{"Event", "QueueCallerJoin"}, {"Queue", "vendas"}, {"CallerIDNum", "8532221112"},
                               {"Uniqueid", "3.9"}})
                    .isEmpty());
    // The queue name is matched in any case, and the name "<unknown>" is left out of the ring.
    EXPECT_EQ(events(calls, {{"Event", "QueueCallerJoin"}, {"Queue", "Atendimento"}, {"Position", "1"},
                             {"CallerIDNum", "8532221111"}, {"CallerIDName", "<unknown>"}, {"Uniqueid", "3.1"}}),
              QStringList{QStringLiteral("ring 8532221111")});
    // An agent taking the queued caller ends the call as answered.
    EXPECT_EQ(events(calls, {{"Event", "AgentConnect"}, {"Queue", "atendimento"}, {"Uniqueid", "3.1"}}),
              QStringList{QStringLiteral("end 8532221111 answered")});

    // A join with no Newchannel before it is enough to ring.
    EXPECT_EQ(events(calls, {{"Event", "QueueCallerJoin"}, {"Queue", "atendimento"}, {"CallerIDNum", "32221113"},
                             {"Uniqueid", "4.1"}}),
              QStringList{QStringLiteral("ring 32221113")});
    // A caller leaving the queue unserved ends the call as missed.
    EXPECT_EQ(events(calls, {{"Event", "QueueCallerAbandon"}, {"Queue", "atendimento"}, {"Uniqueid", "4.1"}}),
              QStringList{QStringLiteral("end 32221113 missed")});
}

TEST(ExchangeCallsTest, ResponsesUnknownEventsAndRepeatsChangeNothing)
{
    ExchangeCalls calls({}, {});
    // A message with no Event field, such as a Ping response, changes nothing.
    EXPECT_TRUE(events(calls, {{"Response", "Success"}, {"Ping", "Pong"}}).isEmpty());
    EXPECT_TRUE(events(calls, {{"Event", "VarSet"}, {"Variable", "x"}, {"Uniqueid", "5.1"}}).isEmpty());
    // A Hangup for a Uniqueid never tracked makes no end event.
    EXPECT_TRUE(events(calls, {{"Event", "Hangup"}, {"Uniqueid", "never-seen"}}).isEmpty());
    EXPECT_TRUE(events(calls, {{"Event", "Newchannel"}, {"ChannelState", "4"}, {"CallerIDNum", "1"}}).isEmpty())
        << "no Uniqueid: nothing to follow";
    // The same Newchannel each time, for one Uniqueid.
    const auto ring = [&] {
        return events(calls, {{"Event", "Newchannel"}, {"ChannelState", "4"}, {"CallerIDNum", "32221111"},
                              {"Uniqueid", "6.1"}});
    };
    // The first one rings, the next hundred are ignored and only one entry is tracked, so repeats
    // neither ring again nor grow the table.
    EXPECT_EQ(ring().size(), 1);
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(ring().isEmpty());
    EXPECT_EQ(calls.tracked(), 1);
    // clear forgets every tracked call.
    calls.clear();
    EXPECT_EQ(calls.tracked(), 0);
}

// --------------------------------------------------------------- settings

namespace {

// Builds settings from key/value pairs, as if read from the [CallerId] section of a settings file.
CallerIdSettings entry(QList<QPair<QString, QString>> pairs)
{
    return CallerIdSettings::fromEntry(ConnectionSettings::fromPairs(std::move(pairs)));
}

} // namespace

TEST(CallerIdSettingsTest, NoEntryOrNoneMeansNoCallerId)
{
    // With no pairs, or Source "none", there is no source and no problem text.
    EXPECT_EQ(entry({}).source, CallerIdSettings::Source::None);
    EXPECT_EQ(entry({{QStringLiteral("Source"), QStringLiteral("none")}}).source, CallerIdSettings::Source::None);
    EXPECT_TRUE(entry({}).problem.isEmpty());
    // A settings file that does not exist gives Source::None rather than a failure.
    EXPECT_EQ(CallerIdSettings::load(QStringLiteral("/nonexistent/ravelto.ini")).source,
              CallerIdSettings::Source::None);
}

TEST(CallerIdSettingsTest, EachSourceReadsItsKeys)
{
    // The Source value is matched in any case. Init is split at "|" with each command trimmed.
    const CallerIdSettings modem = entry({{QStringLiteral("Source"), QStringLiteral("Modem")},
                                          {QStringLiteral("Device"), QStringLiteral("/dev/ttyACM0")},
                                          {QStringLiteral("Init"), QStringLiteral("ATZ | AT+VCID=1|AT#CID=1")},
                                          {QStringLiteral("Digits"), QStringLiteral("7")}});
    EXPECT_TRUE(modem.problem.isEmpty()) << str(modem.problem);
    EXPECT_EQ(modem.source, CallerIdSettings::Source::Modem);
    EXPECT_EQ(modem.init, (QStringList{QStringLiteral("ATZ"), QStringLiteral("AT+VCID=1"), QStringLiteral("AT#CID=1")}));
    EXPECT_EQ(modem.digits, 7);

    // Extensions is split at commas, with entries trimmed and the empty one after the last comma
    // dropped. A ";" inside Password stays part of the password.
    const CallerIdSettings exchange = entry({{QStringLiteral("Source"), QStringLiteral("exchange")},
                                             {QStringLiteral("HostName"), QStringLiteral("pabx.local")},
                                             {QStringLiteral("User_Name"), QStringLiteral("ravelto")},
                                             {QStringLiteral("Password"), QStringLiteral("se;gredo")},
                                             {QStringLiteral("Extensions"), QStringLiteral("201, PJSIP/202,")}});
    EXPECT_TRUE(exchange.problem.isEmpty()) << str(exchange.problem);
    // With no Port given, the exchange source uses 5038.
    EXPECT_EQ(exchange.effectivePort(), 5038);
    EXPECT_EQ(exchange.password, QStringLiteral("se;gredo"));
    EXPECT_EQ(exchange.extensions, (QStringList{QStringLiteral("201"), QStringLiteral("PJSIP/202")}));
    // The description leaves the password out.
    EXPECT_FALSE(exchange.description().contains(QStringLiteral("gredo")));

    // The line source needs no other key, and its port defaults to 5139.
    const CallerIdSettings line = entry({{QStringLiteral("Source"), QStringLiteral("line")}});
    EXPECT_TRUE(line.problem.isEmpty());
    EXPECT_EQ(line.effectivePort(), 5139);
}

TEST(CallerIdSettingsTest, AnEntryThatCannotBeUsedSaysWhy)
{
    struct Case {
        QList<QPair<QString, QString>> pairs;
        const char *says;
    };
    // Each entry must be refused with problem text that names the key at fault: an unknown source,
    // a missing Device, HostName or User_Name, a port above 65535, or a Digits or RingGap value
    // the settings refuse.
    const Case cases[] = {
        {{{QStringLiteral("Source"), QStringLiteral("fax")}}, "Source=fax"},
        {{{QStringLiteral("Source"), QStringLiteral("modem")}}, "Device="},
        {{{QStringLiteral("Source"), QStringLiteral("exchange")}, {QStringLiteral("User_Name"), QStringLiteral("u")}},
         "HostName="},
        {{{QStringLiteral("Source"), QStringLiteral("exchange")}, {QStringLiteral("HostName"), QStringLiteral("h")}},
         "User_Name="},
        {{{QStringLiteral("Source"), QStringLiteral("line")}, {QStringLiteral("Port"), QStringLiteral("99999")}},
         "Port"},
        {{{QStringLiteral("Source"), QStringLiteral("line")}, {QStringLiteral("Digits"), QStringLiteral("9")}},
         "Digits"},
        {{{QStringLiteral("Source"), QStringLiteral("line")}, {QStringLiteral("RingGap"), QStringLiteral("x")}},
         "RingGap"},
    };
    // The second entry() call, in the message, runs only when the check fails, so that the whole
    // problem text can be printed.
    for (const Case &c : cases)
        EXPECT_TRUE(entry(c.pairs).problem.contains(QLatin1String(c.says))) << c.says << ": " << str(entry(c.pairs).problem);
}
