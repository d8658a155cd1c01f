#include "batchsource.h"
#include "chartsource.h"
#include "eodsource.h"
#include "indiatime.h"
#include "jsonvalue.h"
#include "quotefreshness.h"
#include "replyreaders.h"
#include "support/fakesourceserver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

using Reply = FakeSourceServer::Reply;
using namespace std::chrono_literals;

namespace {
std::chrono::system_clock::time_point g_now;
const auto fixedNow = [] { return g_now; };
// 2025-06-23 (a Monday) 18:00 in India.
const auto monday = std::chrono::system_clock::time_point(std::chrono::seconds(1750681800));
const auto fixture = &FakeSourceServer::fixture;
const std::string belPath = "/v8/finance/chart/BEL.NS";

// A quote's fields in one text, "-" for each one the source left out.
std::string fieldsOf(const LiveQuote &q)
{
    std::string text;
    const auto add = [&text](const auto &value) {
        char field[32] = "-";
        if (value)
            std::snprintf(field, sizeof field, "%.10g", static_cast<double>(*value));
        text += std::string(field) + " ";
    };
    add(q.last), add(q.change), add(q.open), add(q.high), add(q.low), add(q.volume);
    add(q.yearLow), add(q.yearHigh);
    return text + q.date + " " + q.time + (q.closingPrice ? " closing" : "");
}

// Bars as "day minute close; ...", the minute of India's local day.
std::string barsOf(const std::vector<Bar> &bars)
{
    std::string text;
    for (const Bar &bar : bars) {
        char one[64];
        std::snprintf(one, sizeof one, "%lld %d %.10g; ", static_cast<long long>(bar.day()),
                      bar.minute(), bar.close);
        text += one;
    }
    return text;
}

class LiveSources : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_now = monday;
        root = std::filesystem::temp_directory_path() /
               ("vantrel-live-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    std::shared_ptr<HostGate> gate() { return std::make_shared<HostGate>(100, 6000, fixedNow); }
    // The answers of one call, kept in `got`: each quote's fields, "none" for a symbol without
    // one, and the refusal when the call was refused.
    std::string ask(LiveSource &source, const std::vector<std::string> &symbols)
    {
        const SourceOutcome outcome = source.quotes(symbols, got);
        std::string text;
        for (const auto &quote : got)
            text += (text.empty() ? "" : " | ") + (quote ? fieldsOf(*quote) : "none");
        return outcome.kind == SourceOutcome::Refused ? text + " (refused: " + outcome.reason + ")"
                                                      : text;
    }
    static bool exists(const std::filesystem::path &path) { return std::filesystem::exists(path); }

    FakeSourceServer server; // the sources' host
    std::filesystem::path root;
    std::vector<std::optional<LiveQuote>> got;
};
} // namespace

TEST_F(LiveSources, ChartQuotesAndBarsFromItsCacheAndFaultsThatBackOff)
{
    server.serve(belPath, {200, fixture("chart_bel_5m.json")});
    ChartSource chart(server.baseUrl(), gate());
    // The open is the session's first bar's.
    const std::string bel = "446.1 2.9 442 447.45 440.45 10833065 285 473.45 6/24/2024 1:30PM";
    EXPECT_EQ(ask(chart, {"BEL.NS", "NOSUCH.NS"}), bel + " | none");
    EXPECT_NE(server.header(belPath, "User-Agent").find("Mozilla/5.0"), std::string::npos);

    // Within the cache's life neither symbol is asked again; past it the stock is, while a
    // symbol the source did not know stays unasked for longer.
    g_now += 10s;
    EXPECT_EQ(ask(chart, {"BEL.NS", "NOSUCH.NS"}), bel + " | none");
    g_now += 10s;
    ask(chart, {"BEL.NS", "NOSUCH.NS"});
    EXPECT_EQ(std::pair(server.hits(belPath), server.hits("/v8/finance/chart/NOSUCH.NS")),
              std::pair(2, 1));

    server.serve("/v8/finance/chart/ADANIENT.NS", {200, fixture("chart_adanient_15m.json")});
    server.serve("/v8/finance/chart/RELIANCE.NS", {200, fixture("chart_daily.json")});
    server.serve("/v8/finance/chart/EMPTY.NS", {200, fixture("chart_empty_range.json")});
    // The quote keeps its own time and sums the volume the reply's meta lacks, 573159 + 296209
    // + 362229; no 52-week range in this reply: N/A, never guessed.
    EXPECT_EQ(ask(chart, {"ADANIENT.NS"}),
              "2284.45 -11.15 2300 2318.5 2280 1231597 - - 6/27/2023 3:30PM");
    // The 15:30 stub is no bar, and no null day is; of the daily bars the last three are kept.
    std::vector<Bar> series;
    chart.bars("ADANIENT.NS", BarSpan::OneDayOneMinute, 1, series);
    EXPECT_EQ(barsOf(series), "19535 555 2312; 19535 570 2310.949951; 19535 915 2283.899902; ");
    EXPECT_EQ(chart.bars("RELIANCE.NS", BarSpan::Daily, 3, series).kind, SourceOutcome::Answered);
    EXPECT_EQ(barsOf(series), "20256 0 1899; 20258 0 1902; 20259 0 1910; ");
    EXPECT_EQ(chart.bars("EMPTY.NS", BarSpan::OneDayOneMinute, 1, series).kind,
              SourceOutcome::Refused);
    EXPECT_TRUE(series.empty());

    // Faulty replies give a reason and no price.
    const std::pair<Reply, std::string> cases[] = {
        {{200, "{\"chart\":{\"result\":[{\"meta\":", "application/json"}, "unreadable reply"},
        {{200, std::string(9 * 1024 * 1024, ' ')}, "reply too large"}};
    int n = 0;
    for (const auto &[reply, reason] : cases) {
        const std::string symbol = "S" + std::to_string(++n) + ".NS";
        server.serve("/v8/finance/chart/" + symbol, reply);
        EXPECT_EQ(ask(chart, {symbol}), "none (refused: " + reason + ")");
        EXPECT_EQ(chart.status().state + ": " + chart.status().lastError, "refused: " + reason);
    }

    // A refusing host is left alone a while, twice as long when it refuses again.
    server.serve(belPath, {429, "Too Many Requests", "text/plain"});
    ChartSource limited(server.baseUrl(), gate());
    const auto throttled = [&limited] {
        return limited.status().state + " until " + limited.status().throttledUntil;
    };
    EXPECT_EQ(ask(limited, {"BEL.NS"}), "none (refused: HTTP 429)");
    g_now += 29s;
    ask(limited, {"BEL.NS"}); // held back: a request now would start the back-off over
    g_now += 1s;
    server.serve(belPath, {503, "busy", "text/plain"});
    ask(limited, {"BEL.NS"});
    EXPECT_EQ(throttled(), "throttled until 2025-06-23T12:31:50Z"); // twice as long
    g_now += 60s;
    server.serve(belPath, {200, fixture("chart_bel_5m.json")});
    EXPECT_TRUE(ask(limited, {"BEL.NS"}).starts_with("446.1 "));
    EXPECT_EQ(throttled(), "ok until ");
    server.serve(belPath, {429, "", "text/plain"});
    g_now += 15s;
    ask(limited, {"BEL.NS"});
    EXPECT_EQ(throttled(), "throttled until 2025-06-23T12:32:35Z"); // a success starts over
}

TEST_F(LiveSources, BatchUsesCookieAndCrumbAndNeverTakesAnErrorAsCrumb)
{
    Reply page(200, "<html></html>", "text/html");
    page.cookies = {"A3=d=AQAB; Domain=.x", "A1S=s"};
    server.serve("/quote/AAPL", page);
    server.serve("/v1/test/getcrumb", {429, fixture("crumb_throttled.txt"), "text/plain"});
    server.serve("/v7/finance/quote", {200, fixture("batch_quotes.json")});
    const auto shared = gate();
    BatchSource batch(server.baseUrl(), server.baseUrl() + "/quote/AAPL", shared);
    EXPECT_EQ(ask(batch, {"CIPLA.NS"}), "none (refused: crumb: HTTP 429)");
    EXPECT_EQ(batch.status().state, "throttled");
    g_now += 31s;
    server.serve("/v1/test/getcrumb", {200, fixture("crumb_throttled.txt"), "text/plain"});
    EXPECT_EQ(ask(batch, {"CIPLA.NS"}), "none (refused: crumb: not a crumb)");

    // The chart API down on the same host leaves this one answering.
    server.serve(belPath, {503, "", "text/plain"});
    ChartSource chart(server.baseUrl(), shared);
    EXPECT_EQ(ask(chart, {"BEL.NS"}), "none (refused: HTTP 503)");
    // Three symbols, one request; the change against the previous close when none is given.
    server.serve("/v1/test/getcrumb", {200, fixture("crumb_ok.txt"), "text/plain"});
    EXPECT_EQ(ask(batch, {"CIPLA.NS", "GONE.NS", "BEL.NS"}),
              "1001.5 -8.5 1012 1015 998.2 1234567 850 1083 6/27/2023 3:30PM | none | "
              "446.1 2.9 - - - - - - 6/24/2024 1:30PM");
    EXPECT_EQ(server.header("/v1/test/getcrumb", "Cookie"), "A3=d=AQAB; A1S=s");
    EXPECT_EQ(batch.status().unknownSymbols, std::vector<std::string>{"GONE.NS"});

    // A stale crumb is renewed once; a second refusal is the answer, and the API then backs
    // off instead of spending four requests on every refresh.
    g_now += 20s;
    server.serve("/v7/finance/quote", {401, fixture("batch_invalid_crumb.json")});
    EXPECT_EQ(ask(batch, {"CIPLA.NS"}), "none (refused: HTTP 401)");
    EXPECT_EQ(std::pair(server.hits("/v1/test/getcrumb"), server.hits("/v7/finance/quote")),
              std::pair(4, 3));
    const int sent = server.totalHits();
    g_now += 20s;
    ask(batch, {"CIPLA.NS"});
    EXPECT_EQ(server.totalHits(), sent);
}

TEST_F(LiveSources, EndOfDayFilesWalkBackKeepTheFileDateTheirQuotesAndRefuseWhatIsNotOne)
{
    // Monday is a holiday and never asked for, the weekend has none, Friday's NSE file is not
    // there and Thursday's name answers with Friday's file: it is kept as Friday's.
    const std::string nse = "/content/cm/BhavCopy_NSE_CM_0_0_0_20250619_F_0000.csv.zip";
    server.serve(nse, {200, fixture("bhav_nse_20250620.csv.zip"), "application/zip"});
    server.serve("/download/BhavCopy/Equity/BhavCopy_BSE_CM_0_0_0_20250620_F_0000.CSV",
                 {200, fixture("bhav_bse_20250620.csv"), "text/csv"});
    auto calendar = std::make_shared<MarketCalendar>();
    calendar->addHoliday(20262); // 2025-06-23
    EodSource eod(server.baseUrl(), server.baseUrl(), root.string(), gate(), calendar);
    EXPECT_EQ(eod.label(), "END OF DAY");
    // The EQ series, not the block deal.
    EXPECT_EQ(ask(eod, {"RELIANCE.NS", "500325.BO", "^NSEI", "RELIANCE.BO"}),
              "1910 20 1895 1915 1890.1 6120345 - - 6/20/2025 3:30PM closing | 1909.8 19.6 1896 "
              "1914 1891 215000 - - 6/20/2025 3:30PM closing | none | none");
    EXPECT_EQ(eod.label() + ", asked " + std::to_string(server.totalHits()),
              "END OF DAY 6/20/2025, asked 3");
    EXPECT_EQ(server.header(nse, "Referer"), "https://www.nseindia.com/");
    EXPECT_EQ(eod.status().unknownSymbols, (std::vector<std::string>{"RELIANCE.BO", "^NSEI"}));
    ask(eod, {"RELIANCE.NS"});
    EXPECT_EQ(server.totalHits(), 3);

    // The kept files serve a later start with no source reachable; a kept file whose rows are
    // of another day than its name is not that day's.
    const auto kept = [this](const char *day) {
        return root / ("LiveEOD/BhavCopy_NSE_CM_0_0_0_" + std::string(day) + "_F_0000.csv.zip");
    };
    std::filesystem::rename(kept("20250620"), kept("20250619"));
    FakeSourceServer offline;
    EodSource again(offline.baseUrl(), offline.baseUrl(), root.string(), gate(), calendar);
    EXPECT_TRUE(ask(again, {"500325.BO"}).starts_with("1909.8 "));
    EXPECT_EQ(offline.totalHits(), 0);
    EXPECT_EQ(ask(again, {"RELIANCE.NS"}), "none (refused: no end-of-day file in ten days)");

    // What is not the file is refused and never kept.
    server.serve("/content/cm/BhavCopy_NSE_CM_0_0_0_20250623_F_0000.csv.zip",
                 {200, fixture("not_a_zip.zip"), "text/html"});
    server.serve("/download/BhavCopy/Equity/BhavCopy_BSE_CM_0_0_0_20250623_F_0000.CSV",
                 {200, fixture("bhav_other_columns.csv"), "text/csv"});
    EodSource refusing(server.baseUrl(), server.baseUrl(), (root / "x").string(), gate(), nullptr);
    EXPECT_EQ(ask(refusing, {"RELIANCE.NS"}), "none (refused: not a zip archive)");
    EXPECT_EQ(ask(refusing, {"500325.BO"}), "none (refused: end-of-day file with other columns)");
    EXPECT_FALSE(exists(root / "x" / "LiveEOD"));
}

TEST(Fetching, ReadsTheProxyVariablesFormAndAFullBudgetHoldsTheHostsNextRequest)
{
    const auto full = proxyOf("http://user:secret@proxy.lan:3128/");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->user + ":" + full->password + "@" + full->host + ":" +
                  std::to_string(full->port),
              "user:secret@proxy.lan:3128");
    EXPECT_EQ(proxyOf("proxy.lan").value().port, 80);
    for (const char *bad : {"http://proxy.lan:99999", "http://proxy.lan:port", "http://:3128"})
        EXPECT_FALSE(proxyOf(bad)) << bad;

    // A full budget holds the host's next request until the gateway closes.
    HostGate gate(1000, 2, nullptr);
    EXPECT_TRUE(gate.pace("query") && gate.pace("query"));
    EXPECT_TRUE(gate.pace("archive")); // the budget is each host's own
    std::atomic<bool> returned = false;
    bool sent = true;
    std::thread third([&] {
        sent = gate.pace("query");
        returned = true;
    });
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(returned); // a third request within the minute would break the budget
    gate.stop();
    third.join();
    EXPECT_FALSE(sent || gate.pace("archive"));
}

// Each reader takes its own reply, and what is not gives a clear error and no price; only a
// token is a crumb, and a damaged archive or a file of other columns is no end-of-day file.
TEST(ReplyReaders, TakeTheirOwnRepliesAndRefuseTheRest)
{
    const std::pair<std::string, bool> cases[] = {
        {fixture("chart_not_found.json"), true},                           // the symbol is unknown
        {R"({"chart":{"result":[{"meta":{"regularMarketPrice":1)", false}, // cut short
        {R"({"chart":{"result":[]}})", false},
        {R"({"chart":{"result":null,"error":{"code":"","description":""}}})", false},
        {R"({"chart":{"result":[{"meta":{"regularMarketPrice":"12.5"}}]}})", false},
        // Nested deeper than any stack would take one call a level: refused, not a crash.
        {std::string(1 << 20, '[') + std::string(1 << 20, ']'), false}};
    for (const auto &[body, unknown] : cases) {
        ChartReply reply;
        const ReadResult read = readChartReply(body, reply);
        EXPECT_EQ(std::tuple(read.ok, read.error.empty(), read.unknownSymbol, bool(reply.price)),
                  std::tuple(false, false, unknown, false))
            << body.substr(0, 60);
    }

    EXPECT_EQ(readCrumb("Xs2PZ.a8Xr/\r\n"), "Xs2PZ.a8Xr/");
    for (const std::string &bad : {std::string(""), std::string(200, 'a')})
        EXPECT_FALSE(readCrumb(bad)) << bad;

    std::map<std::string, LiveQuote> quotes;
    ASSERT_TRUE(readBatchQuotes(fixture("batch_quotes.json"), quotes).ok);
    EXPECT_FALSE(readBatchQuotes(fixture("batch_invalid_crumb.json"), quotes).ok);
    EXPECT_FALSE(readBatchQuotes("{\"quoteResponse\":{\"result\":[{\"symbol\":", quotes).ok);
    EXPECT_TRUE(quotes.empty());

    std::string csv;
    ASSERT_TRUE(readSingleFileZip(fixture("bhav_nse_20250620.csv.zip"), csv).ok);

    std::string zip = fixture("bhav_nse_20250620.csv.zip");
    zip[zip.size() / 2] ^= 0x55; // damaged in transit: the checksum catches it
    for (const std::string &bad : {fixture("not_a_zip.zip"), zip, std::string("PK\3\4")})
        EXPECT_FALSE(readSingleFileZip(bad, csv).ok);
    EXPECT_TRUE(csv.empty());
    const std::string shortRow =
        fixture("bhav_bse_20250620.csv") + "2025-06-20,2025-06-20,CM,BSE,STK,500112\n";
    Bhavcopy bse;
    for (const std::string &bad : {fixture("bhav_other_columns.csv"), shortRow, std::string()})
        EXPECT_FALSE(readBhavcopy(bad, bse).ok);

    // The JSON the readers stand on.
    const auto doc = JsonValue::parse(R"( {"a":[1.5e2,-3,null,true],"b":"x\"\u00e9"} )");
    ASSERT_TRUE(doc);
    const JsonValue &a = (*doc)["a"];
    EXPECT_EQ(std::tuple(*a.at(0).number(), *a.at(1).number(), a.at(2).isNull(), !a.at(9).number()),
              std::tuple(150.0, -3.0, true, true));
    EXPECT_EQ(*(*doc)["b"].string(), "x\"\xC3\xA9");
    // A repeated key means its last value, not a blend of both.
    const auto twice = JsonValue::parse(R"({"p":"12","p":"3","q":[1],"q":[2]})");
    ASSERT_TRUE(twice);
    EXPECT_EQ(*(*twice)["p"].string() + std::to_string((*twice)["q"].size()), "31");
    for (const char *bad : {"[1,]", "{\"a\" 1}", "[1] x", "1e999", "\"\\q\"", "[+1]", "nul"})
        EXPECT_FALSE(JsonValue::parse(bad)) << bad;
}

namespace {
std::int64_t dayOf(int year, int month, int day)
{
    return indiatime::dayOfDate({year, month, day});
}
// An instant given in India's local time.
std::int64_t india(int year, int month, int day, int hour, int minute)
{
    return dayOf(year, month, day) * 86400 + hour * 3600 + minute * 60 - indiatime::offsetSeconds;
}
LiveQuote stamped(std::int64_t at, std::string source = "chart")
{
    LiveQuote q;
    q.symbol = "BEL.NS";
    q.last = 446.1;
    q.at = at;
    q.source = std::move(source);
    return q;
}
MarketCalendar holidays()
{
    MarketCalendar calendar;
    std::ifstream in(VANTREL_HOLIDAYS);
    EXPECT_TRUE(calendar.readHolidays(std::string(std::istreambuf_iterator<char>(in), {})));
    return calendar;
}
std::string label(const LiveQuote &q, std::int64_t now)
{
    return labelOf(freshnessOf(q, holidays(), now));
}
} // namespace

// 2026-12-07 is a Monday; 2026-12-25, a Friday, is a holiday.
TEST(QuoteFreshness, LiveOnlyInTodaysOpenSessionElseDelayedOrTheLastCloseAsTheSourceSays)
{
    const std::int64_t eleven = india(2026, 12, 7, 11, 0), close = india(2026, 12, 7, 15, 30);
    const struct
    {
        std::int64_t at, now;
        const char *label;
    } rows[] = {
        {india(2026, 12, 7, 10, 57), eleven, "LIVE via chart"},
        {eleven + 30, eleven, "LIVE via chart"}, // the clocks' difference
        {india(2026, 12, 7, 10, 40), eleven, "DELAYED 20 min"},
        {india(2026, 12, 7, 9, 10), india(2026, 12, 7, 9, 16), "END OF DAY 12/7/2026"}, // pre-open
        {india(2026, 12, 4, 15, 30), eleven, "END OF DAY 12/4/2026"}, // keeps the day it closed
        {close - 120, close, "LIVE via chart"},
        {close, india(2026, 12, 7, 15, 31) + 1, "CLOSED \u00b7 last close 12/7/2026"},
        // Before Tuesday's open, Monday's close; on Monday afternoon Friday's close is no
        // longer the last close.
        {close, india(2026, 12, 8, 9, 14), "CLOSED \u00b7 last close 12/7/2026"},
        {india(2026, 12, 4, 15, 30), india(2026, 12, 7, 15, 45), "END OF DAY 12/4/2026"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(label(stamped(row.at), row.now), row.label) << row.at << " at " << row.now;
    LiveQuote timeless = stamped(0);
    timeless.at.reset();
    EXPECT_EQ(label(timeless, eleven), "END OF DAY");

    // India's dates and clock: midnight, and a second before it.
    EXPECT_EQ(indiatime::clockTime(1687860000) + " " + indiatime::clockTime(1687804200) + " " +
                  indiatime::slashDate(indiatime::indiaDay(1687804200)) + " " +
                  indiatime::slashDate(indiatime::indiaDay(1687804199)),
              "3:30PM 12:00AM 6/27/2023 6/26/2023");
    EXPECT_EQ(indiatime::parseIsoDate("2025-02-30"), -1);

    // The source's own delay and market state are believed.
    LiveQuote delayed = stamped(india(2026, 12, 7, 10, 59), "batch");
    LiveQuote closed = delayed, file = stamped(delayed.at.value(), "end-of-day");
    delayed.delayedMinutes = 15;
    delayed.marketState = "REGULAR";
    EXPECT_EQ(label(delayed, eleven), "DELAYED 15 min");
    closed.marketState = "CLOSED";
    file.closingPrice = true;
    for (const LiveQuote &notLive : {closed, file})
        EXPECT_NE(freshnessOf(notLive, holidays(), eleven).kind, Freshness::Live) << notLive.source;

    const MarketCalendar calendar = holidays();
    EXPECT_EQ(calendar.lastClosedSession(india(2026, 12, 28, 9, 0)), dayOf(2026, 12, 24));
    // 2027 has no list: Republic Day, a Tuesday, counts as a trading day.
    EXPECT_TRUE(calendar.sessionOpen(india(2027, 1, 26, 11, 0)));
    EXPECT_FALSE(calendar.sessionOpen(india(2026, 1, 26, 11, 0)));
    MarketCalendar bad;
    EXPECT_FALSE(bad.readHolidays("date,weekday,occasion\n2026-13-01,Monday,None\n"
                                  "2026-03-03,Tuesday,Holi\r\n"));
    EXPECT_FALSE(bad.tradingDay(dayOf(2026, 3, 3)));
}

TEST(QuoteFreshness, AnAnswerIsLabelledByItsLeastFreshQuote)
{
    const Freshness chart{Freshness::Live, 0, -1, "chart"}, batch{Freshness::Live, 0, -1, "batch"},
        late5{Freshness::Delayed, 5, -1, ""}, late15{Freshness::Delayed, 15, -1, ""},
        closed{Freshness::Closed, 0, dayOf(2026, 12, 4), ""},
        oldFile{Freshness::EndOfDay, 0, dayOf(2025, 6, 20), ""},
        newFile{Freshness::EndOfDay, 0, dayOf(2026, 12, 4), ""};
    EXPECT_EQ(answerLabel({}), "");
    EXPECT_EQ(answerLabel({batch, chart, batch}), "LIVE via batch, chart");
    EXPECT_EQ(answerLabel({chart, late15, late5}), "DELAYED 15 min");
    EXPECT_EQ(answerLabel({closed, chart}), "CLOSED \u00b7 last close 12/4/2026");
    EXPECT_EQ(answerLabel({newFile, oldFile, closed, chart}), "END OF DAY 6/20/2025");
}
