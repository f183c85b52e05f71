#pragma once
// Where the settings live and how they reach the disk: one JSON file in the
// player's config folder, written to a temporary file that is renamed over
// the old one, so a crash or a full disk never leaves half a file.
#include <filesystem>
#include <optional>
#include <string>

#include "framework/settings/UserSettings.h"

// $XDG_CONFIG_HOME/duskkitchen/settings.json, else ~/.config/duskkitchen/settings.json;
// none when neither variable names a folder.
std::optional<std::filesystem::path> DefaultSettingsPath();

struct SettingsLoad {
    UserSettings Settings; // the defaults when the file is missing or unreadable, and for each bad field
    std::string Problem;   // why the file or some of its fields were not used; empty when all were
    bool FieldsOnly = false; // the problems are bad fields: the others were used
};
// Also removes the temporary files that an interrupted save of another run left beside it.
SettingsLoad LoadSettingsFile(const std::filesystem::path& file);

// Empty on success, else what went wrong (with the path).
std::string SaveSettingsFile(const std::filesystem::path& file, const UserSettings& settings);

// Empty when the file's folder exists or can be made and takes new files; else why not.
std::string CheckSettingsFolder(const std::filesystem::path& file);
