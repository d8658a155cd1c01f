#include "batchsource.h"
#include "chartsource.h"
#include "eodsource.h"
#include "support/fakesourceserver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

using Reply = FakeSourceServer::Reply;
using namespace std::chrono_literals;

namespace {

std::chrono::system_clock::time_point g_now;
std::chrono::system_clock::time_point fixedNow()
{
    return g_now;
}

// 2025-06-23 (a Monday) 18:00 in India.
const auto monday = std::chrono::system_clock::time_point(std::chrono::seconds(1750681800));

std::string fixture(const std::string &name)
{
    return FakeSourceServer::fixture(name);
}
const std::string belPath = "/v8/finance/chart/BEL.NS";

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
    std::vector<std::optional<LiveQuote>> ask(LiveSource &source,
                                              const std::vector<std::string> &symbols,
                                              SourceOutcome *outcome = nullptr)
    {
        std::vector<std::optional<LiveQuote>> out;
        const SourceOutcome o = source.quotes(symbols, out);
        if (outcome)
            *outcome = o;
        return out;
    }
    void serveEndOfDay(FakeSourceServer &server)
    {
        server.serve("/content/cm/BhavCopy_NSE_CM_0_0_0_20250620_F_0000.csv.zip",
                     {200, fixture("bhav_nse_20250620.csv.zip"), "application/zip"});
        server.serve("/download/BhavCopy/Equity/BhavCopy_BSE_CM_0_0_0_20250620_F_0000.CSV",
                     {200, fixture("bhav_bse_20250620.csv"), "text/csv"});
    }

    std::filesystem::path root;
};

} // namespace

TEST_F(LiveSources, ChartQuoteFieldByFieldThenFromItsCache)
{
    FakeSourceServer server;
    server.serve(belPath, {200, fixture("chart_bel_5m.json")});
    ChartSource chart(server.baseUrl(), gate());
    SourceOutcome outcome;
    const auto quotes = ask(chart, {"BEL.NS", "NOSUCH.NS"}, &outcome);
    EXPECT_EQ(outcome.kind, SourceOutcome::Answered);
    ASSERT_TRUE(quotes[0]);
    const LiveQuote &q = *quotes[0];
    EXPECT_DOUBLE_EQ(*q.last, 446.1);
    EXPECT_NEAR(*q.change, 2.9, 1e-9);
    EXPECT_DOUBLE_EQ(*q.open, 442.0); // the session's first bar
    EXPECT_DOUBLE_EQ(*q.high, 447.45);
    EXPECT_DOUBLE_EQ(*q.low, 440.45);
    EXPECT_EQ(*q.volume, 10833065);
    EXPECT_DOUBLE_EQ(*q.yearLow, 285);
    EXPECT_DOUBLE_EQ(*q.yearHigh, 473.45);
    EXPECT_EQ(q.date, "6/24/2024");
    EXPECT_EQ(q.time, "1:30PM");
    EXPECT_FALSE(quotes[1]);
    EXPECT_NE(server.header(belPath, "User-Agent").find("Mozilla/5.0"), std::string::npos);

    // Within the cache's life neither symbol is asked again; the unknown one is reported once.
    g_now += 10s;
    EXPECT_TRUE(ask(chart, {"BEL.NS", "NOSUCH.NS"})[0]);
    EXPECT_EQ(server.totalHits(), 2);
    g_now += 10s;
    ask(chart, {"BEL.NS", "NOSUCH.NS"});
    EXPECT_EQ(server.hits(belPath), 2);
    EXPECT_EQ(server.hits("/v8/finance/chart/NOSUCH.NS"), 1);
    EXPECT_EQ(chart.status().unknownSymbols, std::vector<std::string>{"NOSUCH.NS"});
    EXPECT_EQ(chart.status().state, "ok");
}

TEST_F(LiveSources, WorkerThreadsShareOneSource)
{
    FakeSourceServer server;
    server.serve(belPath, {200, fixture("chart_bel_5m.json")});
    server.serve("/v8/finance/chart/ADANIENT.NS", {200, fixture("chart_adanient_15m.json")});
    ChartSource chart(server.baseUrl(), gate());
    std::vector<std::thread> workers;
    std::atomic<int> answered = 0;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([&] {
            std::vector<std::optional<LiveQuote>> out;
            std::vector<Bar> bars;
            chart.quotes({"BEL.NS", "ADANIENT.NS"}, out);
            chart.bars("ADANIENT.NS", BarSpan::OneDayOneMinute, 1, bars);
            answered += (out[0] && out[1] && bars.size() == 3) ? 1 : 0;
        });
    for (std::thread &worker : workers)
        worker.join();
    EXPECT_EQ(answered, 4);
    EXPECT_EQ(chart.status().state, "ok");
}

TEST_F(LiveSources, ChartBarsLeaveOutMissingBarsAndTheClosingStub)
{
    FakeSourceServer server;
    server.serve("/v8/finance/chart/ADANIENT.NS", {200, fixture("chart_adanient_15m.json")});
    server.serve("/v8/finance/chart/RELIANCE.NS", {200, fixture("chart_daily.json")});
    server.serve(belPath, {200, fixture("chart_empty_range.json")});
    ChartSource chart(server.baseUrl(), gate());
    // The quote keeps its own time and sums the volume the reply's meta lacks.
    const auto quotes = ask(chart, {"ADANIENT.NS"});
    ASSERT_TRUE(quotes[0]);
    EXPECT_EQ(quotes[0]->at, 1687860000);
    EXPECT_EQ(quotes[0]->volume, 573159 + 296209 + 362229);
    std::vector<Bar> bars;
    ASSERT_EQ(chart.bars("ADANIENT.NS", BarSpan::OneDayOneMinute, 1, bars).kind,
              SourceOutcome::Answered);
    ASSERT_EQ(bars.size(), 3u); // the 15:30 stub is no bar
    EXPECT_EQ(bars[0].time % 86400, 9 * 3600 + 15 * 60);
    EXPECT_DOUBLE_EQ(bars[2].close, 2283.89990234375);

    ASSERT_EQ(chart.bars("RELIANCE.NS", BarSpan::Daily, 3, bars).kind, SourceOutcome::Answered);
    ASSERT_EQ(bars.size(), 3u); // the null day is left out, then the last three kept
    EXPECT_EQ(bars.back().time % 86400, 0);
    EXPECT_DOUBLE_EQ(bars.back().close, 1910.0);
    EXPECT_EQ(bars.back().time - bars[1].time, 86400);

    const SourceOutcome empty = chart.bars("BEL.NS", BarSpan::OneDayOneMinute, 1, bars);
    EXPECT_EQ(empty.kind, SourceOutcome::Refused);
    EXPECT_TRUE(bars.empty());
}

TEST_F(LiveSources, BackOffDoublesAndSendsNothingMeanwhile)
{
    FakeSourceServer server;
    server.serve(belPath, {429, "Too Many Requests", "text/plain"});
    ChartSource chart(server.baseUrl(), gate());
    const auto quoteNow = [&] { return ask(chart, {"BEL.NS"}); };

    EXPECT_FALSE(quoteNow()[0]);
    EXPECT_EQ(chart.status().state, "throttled");
    EXPECT_EQ(chart.status().throttledUntil, "2025-06-23T12:30:30Z");
    g_now += 29s;
    quoteNow();
    EXPECT_EQ(server.hits(belPath), 1);
    g_now += 1s;
    server.serve(belPath, {503, "busy", "text/plain"});
    quoteNow();
    EXPECT_EQ(server.hits(belPath), 2);
    EXPECT_EQ(chart.status().throttledUntil, "2025-06-23T12:31:30Z"); // twice as long
    g_now += 60s;
    server.serve(belPath, {200, fixture("chart_bel_5m.json")});
    EXPECT_TRUE(quoteNow()[0]);
    EXPECT_EQ(chart.status().throttledUntil, "");
    server.serve(belPath, {429, "", "text/plain"});
    g_now += 15s;
    quoteNow();
    EXPECT_EQ(chart.status().throttledUntil, "2025-06-23T12:32:15Z"); // a success starts over
}

TEST_F(LiveSources, FaultyRepliesGiveAReasonAndNoPrice)
{
    FakeSourceServer server;
    Reply huge;
    huge.hugeBytes = 50 * 1024 * 1024;
    struct Case
    {
        Reply reply;
        std::string reason;
    };
    const Case cases[] = {
        {{401, "", "text/plain"}, "HTTP 401"},
        {{200, "{\"chart\":{\"result\":[{\"meta\":", "application/json"}, "unreadable reply"},
        {huge, "reply too large"},
    };
    int n = 0;
    for (const Case &c : cases) {
        const std::string symbol = "S" + std::to_string(++n) + ".NS";
        server.serve("/v8/finance/chart/" + symbol, c.reply);
        ChartSource chart(server.baseUrl(), gate());
        SourceOutcome outcome;
        EXPECT_FALSE(ask(chart, {symbol}, &outcome)[0]);
        EXPECT_EQ(outcome.kind, SourceOutcome::Refused);
        EXPECT_EQ(outcome.reason, c.reason);
        EXPECT_EQ(chart.status().lastError, c.reason);
        EXPECT_EQ(chart.status().state, "refused");
    }
}

TEST_F(LiveSources, BatchUsesCookieAndCrumbAndNeverTakesAnErrorAsCrumb)
{
    FakeSourceServer server;
    Reply page(200, "<html></html>", "text/html");
    page.cookies = {"A3=d=AQAB; Domain=.x", "A1S=s"};
    server.serve("/quote/AAPL", page);
    server.serve("/v1/test/getcrumb", {429, fixture("crumb_throttled.txt"), "text/plain"});
    server.serve("/v7/finance/quote", {200, fixture("batch_quotes.json")});
    BatchSource batch(server.baseUrl(), server.baseUrl() + "/quote/AAPL", gate());
    SourceOutcome outcome;
    EXPECT_FALSE(ask(batch, {"CIPLA.NS"}, &outcome)[0]);
    EXPECT_EQ(outcome.reason, "crumb: HTTP 429");
    EXPECT_EQ(server.hits("/v7/finance/quote"), 0);
    EXPECT_EQ(batch.status().state, "throttled");

    g_now += 31s;
    server.serve("/v1/test/getcrumb", {200, fixture("crumb_throttled.txt"), "text/plain"});
    EXPECT_FALSE(ask(batch, {"CIPLA.NS"}, &outcome)[0]);
    EXPECT_EQ(outcome.reason, "crumb: not a crumb");
    EXPECT_EQ(server.hits("/v7/finance/quote"), 0);

    server.serve("/v1/test/getcrumb", {200, fixture("crumb_ok.txt"), "text/plain"});
    const auto quotes = ask(batch, {"CIPLA.NS", "GONE.NS", "BEL.NS"}, &outcome);
    EXPECT_EQ(outcome.kind, SourceOutcome::Answered);
    EXPECT_DOUBLE_EQ(*quotes[0]->last, 1001.5);
    EXPECT_FALSE(quotes[1]);
    EXPECT_DOUBLE_EQ(*quotes[2]->last, 446.1);
    EXPECT_EQ(server.hits("/v7/finance/quote"), 1); // three symbols, one request
    EXPECT_EQ(server.header("/v1/test/getcrumb", "Cookie"), "A3=d=AQAB; A1S=s");
    EXPECT_EQ(batch.status().unknownSymbols, std::vector<std::string>{"GONE.NS"});

    // A stale crumb is renewed once; a second refusal is the answer.
    g_now += 20s;
    server.serve("/v7/finance/quote", {401, fixture("batch_invalid_crumb.json")});
    EXPECT_FALSE(ask(batch, {"CIPLA.NS"}, &outcome)[0]);
    EXPECT_EQ(outcome.reason, "HTTP 401");
    EXPECT_EQ(server.hits("/v1/test/getcrumb"), 4);
    EXPECT_EQ(server.hits("/v7/finance/quote"), 3);
    // ... and the API then backs off instead of spending four requests on every refresh.
    EXPECT_EQ(batch.status().state, "throttled");
    const int sent = server.totalHits();
    g_now += 20s;
    EXPECT_FALSE(ask(batch, {"CIPLA.NS"}, &outcome)[0]);
    EXPECT_EQ(server.totalHits(), sent);
}

TEST_F(LiveSources, EndOfDayFilesWalkBackKeepTheFileAndDateTheirQuotes)
{
    std::vector<std::optional<LiveQuote>> quotes;
    {
        FakeSourceServer server;
        serveEndOfDay(server);
        EodSource eod(server.baseUrl(), server.baseUrl(), root.string(), gate(), nullptr);
        EXPECT_EQ(eod.label(), "END OF DAY");
        quotes = ask(eod, {"RELIANCE.NS", "500325.BO", "^NSEI", "RELIANCE.BO"});
        // Monday's file was not there yet; the weekend has none; Friday's was.
        EXPECT_EQ(server.totalHits(), 4);
        EXPECT_EQ(
            server.header("/content/cm/BhavCopy_NSE_CM_0_0_0_20250620_F_0000.csv.zip", "Referer"),
            "https://www.nseindia.com/");
        EXPECT_EQ(eod.label(), "END OF DAY 6/20/2025");
        EXPECT_EQ(eod.status().unknownSymbols, (std::vector<std::string>{"RELIANCE.BO", "^NSEI"}));
        ask(eod, {"RELIANCE.NS"});
        EXPECT_EQ(server.totalHits(), 4);
    }
    ASSERT_TRUE(quotes[0] && quotes[1]);
    EXPECT_FALSE(quotes[2] || quotes[3]);
    const LiveQuote &nse = *quotes[0];
    EXPECT_DOUBLE_EQ(*nse.last, 1910.00); // the EQ series, not the block deal
    EXPECT_DOUBLE_EQ(*nse.change, 20.00);
    EXPECT_DOUBLE_EQ(*nse.open, 1895.00);
    EXPECT_EQ(*nse.volume, 6120345);
    EXPECT_FALSE(nse.yearHigh);
    EXPECT_EQ(nse.date, "6/20/2025");
    EXPECT_EQ(nse.time, "3:30PM");
    EXPECT_TRUE(nse.closingPrice);
    EXPECT_DOUBLE_EQ(*quotes[1]->last, 1909.80);

    // The kept files serve a later start with no source reachable; Monday is asked once.
    FakeSourceServer offline;
    EodSource again(offline.baseUrl(), offline.baseUrl(), root.string(), gate(), nullptr);
    EXPECT_TRUE(ask(again, {"500325.BO"})[0]);
    EXPECT_EQ(offline.totalHits(), 1);
}

TEST_F(LiveSources, EndOfDayRefusesWhatIsNotTheFile)
{
    FakeSourceServer server;
    server.serve("/content/cm/BhavCopy_NSE_CM_0_0_0_20250623_F_0000.csv.zip",
                 {200, fixture("not_a_zip.zip"), "text/html"});
    server.serve("/download/BhavCopy/Equity/BhavCopy_BSE_CM_0_0_0_20250623_F_0000.CSV",
                 {200, fixture("bhav_other_columns.csv"), "text/csv"});
    EodSource eod(server.baseUrl(), server.baseUrl(), root.string(), gate(), nullptr);
    SourceOutcome outcome;
    EXPECT_FALSE(ask(eod, {"RELIANCE.NS"}, &outcome)[0]);
    EXPECT_EQ(outcome.reason, "not a zip archive");
    EXPECT_FALSE(ask(eod, {"500325.BO"}, &outcome)[0]);
    EXPECT_EQ(outcome.reason, "end-of-day file with other columns");
    EXPECT_EQ(eod.status().state, "refused");
    EXPECT_FALSE(std::filesystem::exists(root / "LiveEOD"));
}

TEST_F(LiveSources, TheChartApiDownLeavesTheBatchApiOnTheSameHostAnswering)
{
    FakeSourceServer host;
    host.serve(belPath, {503, "", "text/plain"});
    host.serve("/v8/finance/chart/CIPLA.NS", {503, "", "text/plain"});
    host.serve("/quote/AAPL", {200, "<html></html>", "text/html"});
    host.serve("/v1/test/getcrumb", {200, fixture("crumb_ok.txt"), "text/plain"});
    host.serve("/v7/finance/quote", {200, fixture("batch_quotes.json")});
    LiveSourceConfig config;
    config.chartBaseUrl = host.baseUrl();
    config.batchBaseUrl = host.baseUrl();
    config.crumbPageUrl = host.baseUrl() + "/quote/AAPL";
    config.dataRoot = root.string();
    config.requestsPerSecond = 100;
    config.now = fixedNow;
    config.order = {"chart", "batch"};
    const auto sources = makeLiveSources(config);
    ASSERT_EQ(sources.size(), 2u);

    std::vector<std::optional<LiveQuote>> out;
    EXPECT_EQ(sources[0]->quotes({"BEL.NS", "CIPLA.NS"}, out).kind, SourceOutcome::Refused);
    EXPECT_EQ(host.hits("/v8/finance/chart/CIPLA.NS"), 0); // the chart API is in back-off
    EXPECT_EQ(sources[0]->status().state, "throttled");
    EXPECT_EQ(sources[1]->quotes({"BEL.NS", "CIPLA.NS"}, out).kind, SourceOutcome::Answered);
    EXPECT_DOUBLE_EQ(*out[1]->last, 1001.5);
    EXPECT_EQ(sources[1]->status().state, "ok");
}

TEST_F(LiveSources, EndOfDayFilesAreKeptByTheDayTheyHoldAndHolidaysAreSkipped)
{
    FakeSourceServer server;
    // Tuesday's name answers with Friday's file; Monday is a holiday and never asked for.
    server.serve("/content/cm/BhavCopy_NSE_CM_0_0_0_20250624_F_0000.csv.zip",
                 {200, fixture("bhav_nse_20250620.csv.zip"), "application/zip"});
    auto calendar = std::make_shared<MarketCalendar>();
    calendar->addHoliday(20262); // 2025-06-23
    g_now += 24h;                // Tuesday evening
    EodSource eod(server.baseUrl(), server.baseUrl(), root.string(), gate(), calendar);
    const auto quotes = ask(eod, {"RELIANCE.NS"});
    ASSERT_TRUE(quotes[0]);
    EXPECT_EQ(quotes[0]->date, "6/20/2025");
    EXPECT_EQ(eod.label(), "END OF DAY 6/20/2025");
    EXPECT_EQ(server.totalHits(), 1);
    EXPECT_FALSE(
        std::filesystem::exists(root / "LiveEOD/BhavCopy_NSE_CM_0_0_0_20250624_F_0000.csv.zip"));
    EXPECT_TRUE(
        std::filesystem::exists(root / "LiveEOD/BhavCopy_NSE_CM_0_0_0_20250620_F_0000.csv.zip"));

    // A kept file whose rows are of another day than its name is not that day's.
    std::filesystem::rename(root / "LiveEOD/BhavCopy_NSE_CM_0_0_0_20250620_F_0000.csv.zip",
                            root / "LiveEOD/BhavCopy_NSE_CM_0_0_0_20250624_F_0000.csv.zip");
    FakeSourceServer offline;
    EodSource again(offline.baseUrl(), offline.baseUrl(), root.string(), gate(), calendar);
    EXPECT_FALSE(ask(again, {"RELIANCE.NS"})[0]);
}

TEST(FetchProxy, ReadsTheProxyVariablesForm)
{
    const auto full = proxyOf("http://user:secret@proxy.lan:3128/");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->host, "proxy.lan");
    EXPECT_EQ(full->port, 3128);
    EXPECT_EQ(full->user, "user");
    EXPECT_EQ(full->password, "secret");
    const auto bare = proxyOf("proxy.lan");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->port, 80);
    EXPECT_FALSE(proxyOf("http://proxy.lan:99999"));
    EXPECT_FALSE(proxyOf("http://proxy.lan:port"));
    EXPECT_FALSE(proxyOf("http://:3128"));
}

TEST(HostGate, AFullBudgetHoldsTheHostsNextRequestUntilTheGatewayCloses)
{
    HostGate gate(1000, 2, nullptr);
    EXPECT_TRUE(gate.pace("query"));
    EXPECT_TRUE(gate.pace("query"));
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
    EXPECT_FALSE(sent);
    EXPECT_FALSE(gate.pace("archive"));
}
