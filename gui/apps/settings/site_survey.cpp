// The site survey: the access point in use and its neighbours, refreshed every second by the cards' timers.
#include "base/format.h"
#include "base/text.h"
#include "gui/apps/settings/screens.h"
#include "gui/locale/locale.h"
#include "gui/markup/draw/inline_code.h"
#include "lib5183/config_files.h"
#include "platform/wlan_adapter.h"

#include <vector>

namespace {

constexpr int kAddressColumn = 61;
constexpr int kRssiColumn = 110;
constexpr int kUtilisationColumn = 150;

struct Survey {
    std::string ssid;
    std::vector<WlanAccessPoint> accessPoints;  ///< The one in use comes first; none while not associated.
};

/// The place in the survey of the access point whose details are shown.
int detailed = 0;

Survey takeSurvey()
{
    WlanConnection connection = {};
    if (plat_wlanConnection(CFG_WLAN_INTERFACE, &connection) != 0 || !connection.associated)
        return {};
    WlanNeighbours neighbours = {};
    plat_wlanNeighbours(CFG_WLAN_INTERFACE, &neighbours);
    Survey survey = {LOC_toUtf8(fieldView(connection.ssid)), {connection.accessPoint}};
    survey.accessPoints.insert(survey.accessPoints.end(), neighbours.entries, neighbours.entries + neighbours.count);
    return survey;
}

std::string SET_formatMac(const std::uint8_t (&mac)[6], bool full)
{
    const std::string tail = formatText("%02x:%02x", mac[4], mac[5]);
    return full ? formatText("%02x:%02x:%02x:%02x:", mac[0], mac[1], mac[2], mac[3]) + tail : tail;
}

std::string channelText(const WlanAccessPoint& accessPoint)
{
    return formatText("%02d", accessPoint.channel);
}

std::string surveyLine(const WlanAccessPoint& accessPoint)
{
    std::string line = channelText(accessPoint);
    line.append(INL_pen(kAddressColumn)).append(SET_formatMac(accessPoint.bssid, false));
    line.append(INL_pen(kRssiColumn)).append(std::to_string(accessPoint.rssiDbm));
    line.append(INL_pen(kUtilisationColumn)).append(std::to_string(accessPoint.channelUtilisation));
    return line;
}

}  // namespace

void SET_showSurvey()
{
    const Survey survey = takeSurvey();
    Href card("card=SURVEY");
    if (!survey.accessPoints.empty())
        card.add("ssid", survey.ssid).add("detail", "SURVEYDETAIL");
    for (std::size_t i = 0; i < survey.accessPoints.size(); ++i)
        card.addOwn(i == 0 ? "current" : SET_entity("other", i - 1), surveyLine(survey.accessPoints[i]));
    SET_present(Screen::Survey, card);
}

void SET_showSurveyDetail()
{
    const Survey survey = takeSurvey();
    Href card("card=SURVEYDETAIL");
    card.add("sel", detailed);
    if (detailed < std::ssize(survey.accessPoints)) {
        const WlanAccessPoint& accessPoint = survey.accessPoints[detailed];
        card.add("ssid", survey.ssid).add("chan", channelText(accessPoint));
        card.add("bssid", SET_formatMac(accessPoint.bssid, true));
        card.add("rssi", accessPoint.rssiDbm).add("cu", accessPoint.channelUtilisation);
    }
    SET_present(Screen::SurveyDetail, card);
}

void SET_openSurveyDetail(Request request)
{
    if (const std::optional<int> place = SET_parseIndex(KVL_text(request, "sel"), 1 + kWlanMaxNeighbours)) {
        detailed = *place;
        SET_showSurveyDetail();
    }
}
