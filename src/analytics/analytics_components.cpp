/*
 * Lets content create VAMan by name and set its queue interval.
 */
#include "analytics/analytics_components.h"

#include "analytics/va_man.h"

namespace gyre {

void RegisterAnalyticsComponents(ComponentRegistry& registry) {
  registry.Add<VAMan>("VAMan").Field("processQueueInterval", &VAMan::processQueueInterval);
}

}  // namespace gyre
