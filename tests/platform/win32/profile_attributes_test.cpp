// Windows: a profile file that is hidden or a system file stays one when the store rewrites it through a
// new copy, as the platform's own functions, which rewrite in place, leave it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/profile.h"
#include "platform/system.h"
#include "temp_dir.h"

namespace vorlane::test {
namespace {

const wchar_t* Wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

TEST(ProfileAttributes, ARewriteKeepsAHiddenOrSystemFileSo) {
  for (const DWORD kept : {DWORD{FILE_ATTRIBUTE_HIDDEN}, DWORD{FILE_ATTRIBUTE_SYSTEM},
                           DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM}}) {
    SCOPED_TRACE(kept);
    TempDir dir;
    dir.WriteFile(u"vorlane.ini", "[CLIP0]\r\nPATH=old\r\n");
    const std::u16string file = dir.Join(u"vorlane.ini");
    ASSERT_TRUE(SetFileAttributesW(Wide(file), kept));
    // CLIP0 replaces a line: the whole file is written again.
    EXPECT_TRUE(platform::RealSystem().profile.WriteString(file, u"CLIP0", u"PATH", std::u16string_view(u"new")));
    EXPECT_EQ(dir.ReadFile(u"vorlane.ini"), "[CLIP0]\r\nPATH=new\r\n");
    EXPECT_EQ(GetFileAttributesW(Wide(file)) & kept, kept);
    SetFileAttributesW(Wide(file), FILE_ATTRIBUTE_NORMAL);
  }
}

}  // namespace
}  // namespace vorlane::test
