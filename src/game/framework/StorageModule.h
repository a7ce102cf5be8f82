#pragma once
// The framework's storage singleton: a first-instance-wins component with no behaviour of its
// own, kept so start-up content that places it loads and registers like the other services.
#include "framework/MonoSingleton.h"

namespace Tessel {

class StorageModule : public MonoSingleton<StorageModule> {};

}  // namespace Tessel
