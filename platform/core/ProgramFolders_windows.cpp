// The program's folders on Windows. The installation (or the unpacked zip) holds the game and
// its data; the player's files live in the roaming application data, which the game makes its
// working folder. The data are read from the game's folder: links would need privileges.
#include <shlobj.h>
#include <windows.h>

#include "platform/core/FileNames.h"
#include "platform/core/ProgramFolders.h"
#include "platform/core/WideText.h"

namespace {

std::wstring gameFolder;  // the executable's folder once the player's folder is entered

bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring FolderOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? L"." : path.substr(0, slash);
}

std::string LastErrorText(const char* what) {
  return std::string(what) + " (Windows error " + std::to_string(GetLastError()) + ")";
}

}  // namespace

std::string ExecutablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return "";
    if (length < path.size()) return Utf8FromWide(path.substr(0, length));
    path.resize(path.size() * 2);
  }
}

std::string CurrentFolder() {
  const DWORD size = GetCurrentDirectoryW(0, nullptr);
  if (size == 0) return ".";
  std::wstring folder(size, L'\0');
  const DWORD length = GetCurrentDirectoryW(size, folder.data());
  if (length == 0 || length >= size) return ".";
  return Utf8FromWide(folder.substr(0, length));
}

bool EnterPlayerFolder(std::string& error) {
  PWSTR roaming = nullptr;
  if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &roaming) != S_OK) {
    CoTaskMemFree(roaming);
    error = "the roaming application data folder is unknown";
    return false;
  }
  const std::wstring player = std::wstring(roaming) + L"\\Gravlox";
  CoTaskMemFree(roaming);
  if (!CreateDirectoryW(player.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    error =
        LastErrorText(("cannot make the player's folder \"" + Utf8FromWide(player) + "\"").c_str());
    return false;
  }
  const std::wstring game = FolderOf(WideFromUtf8(ExecutablePath()));
  // The settings are the player's to edit: copied once, never over the player's own.
  const std::wstring settings = player + L"\\gx.cfg";
  if (!Exists(settings)) CopyFileW((game + L"\\gx.cfg").c_str(), settings.c_str(), TRUE);
  if (!SetCurrentDirectoryW(player.c_str())) {
    error = LastErrorText(
        ("cannot enter the player's folder \"" + Utf8FromWide(player) + "\"").c_str());
    return false;
  }
  gameFolder = game;
  return true;
}

std::string DataFile(const std::string& name) {
  if (gameFolder.empty() || name.empty() || PathFromUtf8(name).is_absolute()) return name;
  const std::wstring wide = WideFromUtf8(name);
  if (Exists(wide)) return name;  // the player's own
  const std::wstring installed = gameFolder + L"\\" + wide;
  return Exists(installed) ? Utf8FromWide(installed) : name;
}

std::string RunnableFile(const std::string& path) {
  const std::string program = path + ".exe";
  const DWORD attributes = GetFileAttributesW(WideFromUtf8(program).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return "";
  return program;
}

std::string MonospaceFontFile() {
  return Utf8FromWide(FolderOf(WideFromUtf8(ExecutablePath())) + L"\\DejaVuSansMono.ttf");
}
