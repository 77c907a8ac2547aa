#pragma once
// The publisher's registry value: on Linux "mp3.conf" in the settings
// directory, group "Player", key "UpDateURL". Read only; empty when missing.
#include <string>

std::string ReadUpdateUrlValue();
