/*
 * Keeps "LastOK" under StartUp: it is read once at construction, cleared before each thumbnail job
 * and set at a clean close, each write going straight to the store.
 */
#include "shell/start/crash_guard.h"

#include "settings/settings_access.h"
#include "settings/settings_defaults.h"

namespace orvane {

CrashGuard::CrashGuard(SettingsStore& store)
    : store_(store),
      lastRunOK_(ReadSettingInteger(store, kSectionStartUp, "LastOK", setting_defaults::kLastOK) != 0) {}

void CrashGuard::ThumbnailJobStarted() { WriteSettingInteger(store_, kSectionStartUp, "LastOK", 0); }

void CrashGuard::CleanClose() { WriteSettingInteger(store_, kSectionStartUp, "LastOK", 1); }

}  // namespace orvane
