// The network and call statistics: pages of labelled figures, which their cards ask for again every second.
#include "base/build_variant.h"
#include "base/format.h"
#include "base/text.h"
#include "gui/apps/glue/identity.h"
#include "gui/apps/settings/screens.h"
#include "gui/apps/settings/settings_app.h"
#include "gui/apps/settings/tag_values.h"
#include "gui/locale/phrase_text.h"
#include "gui/markup/windows/main_list.h"
#include "lib5183/audio_media.h"
#include "lib5183/audio_protocol.h"
#include "lib5183/config_files.h"
#include "platform/platform.h"
#include "platform/wlan_adapter.h"

#include <syslog.h>
#include <vector>

namespace {

constexpr Phrase kLinkLabels[WLAN_LINK_COUNTERS] = {
    Phrase::RxPkts,     Phrase::RxErr,    Phrase::RxUcast,    Phrase::RxMcast, Phrase::RxBcast,   Phrase::FcsErr,
    Phrase::RcvBeacons, Phrase::AssocRej, Phrase::AssocTmOut, Phrase::AuthRej, Phrase::AuthTmOut,
};
constexpr Phrase kTxLabels[WLAN_TX_COUNTERS] = {
    Phrase::TxPkts,   Phrase::TxErr,     Phrase::TxUcast, Phrase::TxMcast, Phrase::TxBcast,
    Phrase::RtsFail,  Phrase::AckFail,   Phrase::Retry,   Phrase::MRetry,  Phrase::RetryFail,
    Phrase::AgedPkts, Phrase::OtherFail, Phrase::Success, Phrase::MaxFail,
};

/// The row whose page is the last one.
constexpr int kLastNetworkRow = kSecondBuild ? 26 : 25;
constexpr int kLastCallRow = 20;

enum PagePosition { kNotPaged = -1, kFirstPage = 0, kLastPage = 1, kMiddlePage = 2 };

struct Counters {
    WlanStatistics link;
    WlanTxStatistics tx;
};

struct Statistics {
    int page;
    Counters latest;
    Counters baseline;  ///< The adapter's counters cannot be reset, so Clear remembers them.
    AudioStreamStats call;
} statistics;

struct Row {
    std::string label;
    std::string value;
};

bool isPaged()
{
    return SET_isShowing(Screen::NetworkStatistics) || SET_isShowing(Screen::CallStatistics);
}

int lastPage()
{
    return (SET_isShowing(Screen::NetworkStatistics) ? kLastNetworkRow : kLastCallRow) / WIN_visibleLines();
}

void presentPage(Screen screen, Href& card, const std::vector<Row>& rows)
{
    if (!SET_isShowing(screen))
        statistics.page = 0;
    const int first = statistics.page * WIN_visibleLines();
    for (int i = 0; i < WIN_visibleLines() && first + i < std::ssize(rows); ++i) {
        const Row& row = rows[first + i];
        card.add(SET_entity("name", i), row.label + ": ").add(SET_entity("val", i), row.value);
    }
    SET_present(screen, card);
}

void readCounters()
{
    if (plat_wlanStatistics(CFG_WLAN_INTERFACE, &statistics.latest.link) != 0)
        plat_log(LOG_ERR, "Error TI_GetStatistics()");
    if (plat_wlanTxStatistics(CFG_WLAN_INTERFACE, &statistics.latest.tx) != 0)
        plat_log(LOG_ERR, "Error TI_GetTxStatistics()");
}

std::vector<Row> networkRows(const Counters& now, const Counters& base)
{
    std::vector<Row> rows = {{LOC_phrase(Phrase::UpTime), SET_tagText(Tag::UpTime)}};
    for (int i = 0; i < WLAN_LINK_COUNTERS; ++i)
        rows.push_back({LOC_phrase(kLinkLabels[i]), std::to_string(now.link.counters[i] - base.link.counters[i])});
    for (int i = 0; i < WLAN_TX_COUNTERS; ++i) {
        const auto since = [&](int queue) { return now.tx.counters[i][queue] - base.tx.counters[i][queue]; };
        rows.push_back({LOC_phrase(kTxLabels[i]), formatText("%u/%u", since(0), since(1))});
    }
    return rows;
}

Row callRow(Phrase label, std::string_view value)
{
    return {LOC_phrase(label), std::string(value) + (kSecondBuild ? " " : "")};
}

Row callRow(Phrase label, int value)
{
    return callRow(label, std::to_string(value));
}

Row dscpRow(const AudioStreamStats& call)
{
    const auto name = [&](int index) { return call.tos[index] == 0 ? "0" : APP_dscpName(call.tos[index]); };
    return {"DSCP", name(1) + ',' + name(0) + '/' + name(3) + ',' + name(2)};
}

std::vector<Row> callRows(const AudioStreamStats& call)
{
    return {
        callRow(Phrase::RcvrCodec, fieldView(call.receiverCodec)),
        callRow(Phrase::SenderCodec, fieldView(call.senderCodec)),
        callRow(Phrase::RcvrSize, formatText("%d ms", call.receiverPacketMs)),
        callRow(Phrase::SenderSize, formatText("%d ms", call.senderPacketMs)),
        callRow(Phrase::RcvrPackets, call.receiverPackets),
        callRow(Phrase::SenderPackets, call.senderPackets),
        callRow(Phrase::AvgJitter, formatText("%d/%d", call.averageJitter[0], call.averageJitter[1])),
        callRow(Phrase::MaxJitter, call.maxJitter),
        callRow(Phrase::RcvrDiscarded, call.receiverDiscarded),
        callRow(Phrase::RcvrLostPackets, call.receiverLost),
        callRow(Phrase::MosLqk, fieldView(call.mosLqk)),
        callRow(Phrase::AvgMosLqk, fieldView(call.averageMosLqk)),
        callRow(Phrase::MinMosLqk, fieldView(call.minMosLqk)),
        callRow(Phrase::MaxMosLqk, fieldView(call.maxMosLqk)),
        callRow(Phrase::MosLqkVersion, fieldView(call.mosLqkVersion)),
        callRow(Phrase::CumConcealRatio, fieldView(call.cumulativeConcealRatio)),
        callRow(Phrase::IntConcealRatio, fieldView(call.intervalConcealRatio)),
        callRow(Phrase::MaxConcealRatio, fieldView(call.maxConcealRatio)),
        callRow(Phrase::ConcealSecs, call.concealSeconds),
        callRow(Phrase::SevConcealSecs, call.severeConcealSeconds),
    };
}

/// Another process may have sent the figures, so a stream that gives none leaves the last ones standing.
void readStreamStatistics()
{
    AudioStreamStats answer = statistics.call;
    statistics.call.header[0] = 0;
    if (AUD_MT_GetStreamStats(AUD_CURRENT_CHANNEL, &answer) != AUD_NO_ANSWER)
        statistics.call = answer;
}

}  // namespace

void SET_showNetworkStatistics()
{
    readCounters();
    Href card("card=netstat");
    presentPage(Screen::NetworkStatistics, card, networkRows(statistics.latest, statistics.baseline));
}

void SET_clearNetworkStatistics()
{
    if (!SET_isShowing(Screen::NetworkStatistics))
        return;
    readCounters();
    statistics.baseline = statistics.latest;
    SET_showNetworkStatistics();
}

void SET_showCallStatistics()
{
    readStreamStatistics();
    std::vector<Row> rows = callRows(statistics.call);
    if (!kSecondBuild)
        rows.push_back(dscpRow(statistics.call));
    Href card("card=callstat");
    card.add("key", LOC_phrase(SET_isCallStatisticsRequested() ? Phrase::Exit : Phrase::Back));
    presentPage(Screen::CallStatistics, card, rows);
}

void SET_storeCallStatistics(std::span<const std::uint8_t> record)
{
    std::copy_n(record.begin(), std::min(record.size(), sizeof statistics.call),
                reinterpret_cast<std::uint8_t*>(&statistics.call));
}

void SET_turnStatisticsPage(int direction)
{
    if (!isPaged())
        return;
    statistics.page = std::clamp(statistics.page + direction, 0, lastPage());
    SET_showCurrentScreen();
}

int SET_getStatsPagePosition()
{
    if (!SET_isBusy() || !isPaged())
        return kNotPaged;
    if (statistics.page == 0)
        return kFirstPage;
    return statistics.page == lastPage() ? kLastPage : kMiddlePage;
}

void SET_leaveStatusPage(bool)
{
    if (SET_isCallStatisticsRequested())
        SET_leave();
    else
        SET_returnTo(SET_showStatusMenu);
}
