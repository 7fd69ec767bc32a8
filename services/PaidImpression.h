// What a mediation network's paid impression reports: one "ad_impression" analytics event and the two
// attribution calls (the revenue record and the impression event). MAX and ironSource differ only in
// the names they give.
#pragma once

#include <string>

struct AdImpression;

namespace TALVORN {

struct PaidImpressionNames {
    std::string platform;         // "ad_platform" of the analytics event
    std::string adUnitName;       // "ad_unit_name" of the analytics event
    std::string source;           // the attribution record's source
    std::string attributionUnit;  // the attribution record's ad unit
};

void ReportPaidImpression(const AdImpression& impression, const PaidImpressionNames& names);

}  // namespace TALVORN
