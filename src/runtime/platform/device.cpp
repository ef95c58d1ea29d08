#include "runtime/platform/device.h"

namespace rt {

Device::Device(Runtime&) : language_("en-US"), manufacturer_("desktop"), os_("Linux") {}

}  // namespace rt
