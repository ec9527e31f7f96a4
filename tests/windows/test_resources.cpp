// What Windows reads from each program's file before it runs it: the icon Explorer shows,
// the manifest that makes it DPI aware without asking for an administrator, and the
// version. Looks at the programs in the folder COURSE_WINDOWS_BIN names (the packed ones).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A length of -1 makes the call count the closing zero too: "abc" gives n = 4, and the last resize
// cuts the string back to 3.
std::wstring wide(const std::string& utf8) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, w.data(), n);
  w.resize(static_cast<std::size_t>(n - 1));
  return w;
}

// The same two calls the other way, counting bytes: one Cyrillic letter gives n = 3, two bytes and
// the zero, and leaves a string of 2.
std::string narrow(const std::wstring& w) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, s.data(), n, nullptr, nullptr);
  s.resize(static_cast<std::size_t>(n - 1));
  return s;
}

// Copies resource number 1 of the given type, or gives an empty string if there is none. The
// length comes from SizeofResource because resource data need not end in a zero. The copy stays
// valid after the module is freed.
std::string resource_text(HMODULE module, LPCWSTR type) {
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), type);
  if (found == nullptr) return {};
  HGLOBAL loaded = LoadResource(module, found);
  const auto* bytes = static_cast<const char*>(LockResource(loaded));
  return bytes == nullptr ? std::string() : std::string(bytes, SizeofResource(module, found));
}

// The block's name is the language and code page in hex: 0419 is Russian, 04B0 is 1200, Unicode. A
// string filed under another pair is not found and reads as empty. The value found points into
// info, so it is copied out.
std::string version_string(const std::vector<char>& info, const wchar_t* name) {
  void* value = nullptr;
  UINT length = 0;
  const std::wstring path = std::wstring(L"\\StringFileInfo\\041904B0\\") + name;
  if (!VerQueryValueW(info.data(), path.c_str(), &value, &length) || length == 0) return {};
  return narrow(static_cast<const wchar_t*>(value));
}

// An ASSERT that fails ends the test for the remaining programs too, while an EXPECT lets the
// other checks go on.
TEST(ProgramResources, IconManifestAndVersion) {
  const char* bin = std::getenv("COURSE_WINDOWS_BIN");
  if (bin == nullptr || *bin == '\0') GTEST_SKIP() << "COURSE_WINDOWS_BIN is not set";
  for (const std::string program : {"gaslaws", "heatcap", "firstlaw"}) {
    SCOPED_TRACE(program);
    const std::wstring path = wide(std::string(bin) + "\\" + program + ".exe");
    // Opened as data, the program's code does not run and the DLLs it needs are not loaded.
    HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module, nullptr) << "cannot open " << narrow(path) << ": error " << GetLastError();

    EXPECT_NE(FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14)), nullptr) << "no icon group";
    HICON icon = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(1), IMAGE_ICON, 32, 32, 0));
    EXPECT_NE(icon, nullptr) << "the icon does not load at 32 x 32";
    // The icon was loaded without LR_SHARED, so it is the test's own to destroy.
    if (icon != nullptr) DestroyIcon(icon);

    const std::string manifest = resource_text(module, MAKEINTRESOURCEW(24));
    EXPECT_NE(
        manifest.find("<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2"),
        std::string::npos)
        << manifest;
    EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos) << manifest;
    FreeLibrary(module);

    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    ASSERT_GT(size, 0u) << "no version resource";
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));
    // Will point into info, which must stay alive and unchanged while the fields are read.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // The high word is the major number and the low word the minor: version 2.5 would be
    // 0x00020005.
    EXPECT_EQ(fixed->dwFileVersionMS, static_cast<DWORD>(MAKELONG(COURSE_VERSION_MINOR, COURSE_VERSION_MAJOR)));
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    EXPECT_EQ(version_string(info, L"ProductName"), "Термодинамика идеальных газов");
    EXPECT_EQ(version_string(info, L"OriginalFilename"), program + ".exe");
    EXPECT_NE(version_string(info, L"FileDescription").find("(" + program + ")"), std::string::npos);
  }
}

}  // namespace
