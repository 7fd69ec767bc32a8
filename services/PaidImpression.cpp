/*
 * Turns one paid ad impression into an analytics event, an attribution revenue record and an
 * attribution event, sent in that order. All three carry the same revenue, labelled USD with no
 * conversion here.
 */
#include "services/PaidImpression.h"

#include <nlohmann/json.hpp>

#include "platform/sdk/AdNetworkSimulator.h"
#include "platform/sdk/EventLog.h"
#include "services/AdsManager.h"

namespace TALVORN {

void ReportPaidImpression(const AdImpression& impression, const PaidImpressionNames& names) {
    // The ordered JSON type keeps the keys in the order written here; the plain one would sort
    // them by name.
    const nlohmann::ordered_json params = {{"ad_platform", names.platform},
                                           {"ad_source", impression.network},
                                           {"ad_unit_name", names.adUnitName},
                                           {"ad_format", impression.format},
                                           {"currency", "USD"},
                                           {"value", impression.revenue}};
    AnalyticsSink::LogEvent("ad_impression", params);
    AttributionSink::AdRevenue record;
    record.source = names.source;
    record.revenue = impression.revenue;
    record.currency = "USD";
    record.network = impression.network;
    record.adUnit = names.attributionUnit;
    record.placement = impression.placement;
    AttributionSink::TrackAdRevenue(record);
    AttributionSink::TrackEvent(AdsManager::ImpressionToken(), impression.revenue, "USD");
}

}  // namespace TALVORN
