/*
 * Chooses the SDK for a network: an installed factory decides, otherwise the house network is
 * made. The factory is one process-wide value, shared by all worlds and emptied by the registered
 * reset.
 */
#include "platform/ads/AdSdk.h"

#include "engine/core/ProcessState.h"
#include "platform/ads/HouseAdSdk.h"

namespace platform {

namespace {

AdSdkFactory& Factory() {
  static AdSdkFactory factory;
  return factory;
}

const bool kReset = engine::ProcessState::RegisterReset("platform::AdSdkFactory", [] { Factory() = nullptr; });

}  // namespace

void SetAdSdkFactory(AdSdkFactory factory) {
  (void)kReset;
  Factory() = std::move(factory);
}

std::unique_ptr<AdSdk> CreateAdSdk(engine::World& world, std::string_view network) {
  if (Factory()) return Factory()(world, network);
  return std::make_unique<HouseAdSdk>(world, std::string(network));
}

}  // namespace platform
