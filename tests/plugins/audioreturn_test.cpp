// Sorrend's discovery and re-import over real files and profile functions in a temporary directory,
// with a fake host library and a fake registry.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "flaky_profile.h"
#include "platform/fake/fake_registry.h"
#include "platform/limits.h"
#include "platform/path.h"
#include "platform/system.h"
#include "platform/text.h"
#include "reimport.h"
#include "temp_dir.h"
#include "wavelab_discovery.h"

namespace {

namespace fs = std::filesystem;
using platform::Utf16ToUtf8;

// Stands in for the host. The render path and application directory are set per test, and
// FileExists records each path it is asked about, in order, before checking the real file system.
// A directory counts as missing.
class FakeHost : public sorrend::HostServices {
 public:
  std::optional<std::u16string> renderPath;
  std::optional<std::u16string> applicationDirectory;
  std::vector<std::u16string> asked;

  std::optional<std::u16string> DefaultRenderPath() override { return renderPath; }
  std::optional<std::u16string> ApplicationDirectory() override { return applicationDirectory; }
  bool FileExists(const std::u16string& path) override {
    asked.push_back(path);
    const auto entry = platform::RealSystem().files.Attributes(path);
    return entry && !entry->isDirectory;
  }
};

// Routes profile calls through the given profile and every other service to the real system, so
// faults can be injected into profile calls alone.
platform::System WithProfile(platform::Profile& profile) {
  platform::System& real = platform::RealSystem();
  return {profile,     real.registry, real.files,      real.processes, real.clock,
          real.windows, real.dragDrop, real.automation, real.dialogs};
}

// The platform's separator as a one-character string, for joining paths.
std::u16string Sep() { return std::u16string(1, platform::PathSeparator()); }

// Each test gets a fresh temporary directory containing plugins/ for the clip list, render/Dovrel/
// for description files and two audio files. The module path only locates the clip list; no module
// file is created.
class Reimport : public ::testing::Test {
 protected:
  vorlane::test::TempDir dir;
  // Wraps the real profile; tests set failingFile and failures so that that many calls on one file
  // fail.
  vorlane::test::FlakyProfile profile{platform::RealSystem().profile};
  // Declared after profile because members initialise in declaration order, and this one must see
  // an already constructed profile.
  platform::System system = WithProfile(profile);
  FakeHost host;
  const std::u16string modulePath = dir.Join(u"plugins/Sorrend.so");
  const std::u16string clipList = dir.Join(u"plugins/Vorlane.INI");
  // Ends with a separator, so PATH followed by FILENAME forms a full path.
  const std::u16string audioDir = dir.Join(u"audio") + Sep();

  void SetUp() override {
    fs::create_directories(dir.FsPath() / "plugins");
    fs::create_directories(dir.FsPath() / "render" / "Dovrel");
    // The path ends with a separator, and "Dovrel" below it is where the run searches for
    // description files.
    host.renderPath = dir.Join(u"render") + Sep();
    dir.WriteFile(u"audio/take1.wav", "RIFF");
    dir.WriteFile(u"audio/take2.wav", "RIFF");
  }

  // Builds one section holding __MODIFIED, PATH and FILENAME, followed by more lines. The header
  // is "CLIP 0" while Modified reads "Clip 0", so the lookup relies on section names matching
  // without case.
  static std::string Srb(int modified, const std::u16string& path, std::string_view filename,
                         std::string_view more = "ROUTING=VA1\r\nNAME=clip\r\n") {
    return "[CLIP 0]\r\n__MODIFIED=" + std::to_string(modified) + "\r\nPATH=" + Utf16ToUtf8(path) +
           "\r\nFILENAME=" + std::string(filename) + "\r\n" + std::string(more);
  }
  void WriteSrb(std::string_view name, const std::string& bytes) {
    dir.WriteFile(u"render/Dovrel/" + platform::Utf8ToUtf16(name), bytes);
  }
  std::string ReadSrb(std::string_view name) { return dir.ReadFile(u"render/Dovrel/" + platform::Utf8ToUtf16(name)); }

  // Returns the number of clips listed by this run.
  int Run() { return sorrend::ReimportEditedAudio(system, host, modulePath); }
  std::u16string Listed(std::u16string_view section, std::u16string_view key) {
    // "<absent>" tells a missing key apart from an empty value.
    return profile.ReadString(clipList, section, key, u"<absent>", 260).value;
  }
  std::int32_t Modified(std::string_view name) {
    // Gives -1 when the file or key is missing, so a 0 or 1 means the flag is actually there.
    return profile.ReadInt(dir.Join(u"render/Dovrel/" + platform::Utf8ToUtf16(name)), u"Clip 0", u"__MODIFIED", -1);
  }
  // The SRB names in the order the search yields them.
  std::vector<std::u16string> SearchOrder() {
    std::vector<std::u16string> names;
    // The order comes from the file search and need not be alphabetical, so tests that depend on
    // it ask for it instead of assuming a.SRB comes first.
    for (const auto& entry : system.files.Find(dir.Join(u"render/Dovrel/*.SRB"))) names.push_back(entry.name);
    return names;
  }
};

// b.SRB is unmodified, so two clips are listed, numbered in search order with no CLIP2. The clip
// from c.SRB keeps its own keys, drops its empty ROUTING, gains MODE and COMMENT, and has no NAME
// because its extra lines replace the default ones.
TEST_F(Reimport, ListsModifiedClipsInSearchOrderAndClearsOnlyTheirFlags) {
  WriteSrb("a.SRB", Srb(1, audioDir, "take1.wav"));
  WriteSrb("b.SRB", Srb(0, audioDir, "take1.wav"));
  WriteSrb("c.SRB", Srb(1, audioDir, "take2.wav", "ROUTING=\r\nCLIPAUTHOR=Ann\r\n"));
  const std::string untouched = ReadSrb("b.SRB");

  ASSERT_EQ(Run(), 2);
  std::vector<std::u16string> listedFiles;
  // Maps each listed description file to its audio file in search order, skipping b.SRB.
  for (const auto& name : SearchOrder()) {
    if (name != u"b.SRB") listedFiles.push_back(name == u"a.SRB" ? u"take1.wav" : u"take2.wav");
  }
  ASSERT_EQ(listedFiles.size(), 2u);
  EXPECT_EQ(Listed(u"CLIP0", u"FILENAME"), listedFiles[0]);
  EXPECT_EQ(Listed(u"CLIP1", u"FILENAME"), listedFiles[1]);
  EXPECT_EQ(Listed(u"CLIP2", u"MODE"), u"<absent>");

  // The clip from c.SRB is whichever number take2.wav received.
  const std::u16string second = listedFiles[0] == u"take2.wav" ? u"CLIP0" : u"CLIP1";
  EXPECT_EQ(Listed(second, u"PATH"), audioDir);
  EXPECT_EQ(Listed(second, u"ROUTING"), u"<absent>") << "an empty ROUTING is left out";
  EXPECT_EQ(Listed(second, u"CLIPAUTHOR"), u"Ann");
  EXPECT_EQ(Listed(second, u"MODE"), u"IMPORT");
  EXPECT_EQ(Listed(second, u"COMMENT"), u"Reimported from WaveLab");
  EXPECT_EQ(Listed(second, u"NAME"), u"<absent>");

  EXPECT_EQ(Modified("a.SRB"), 0);
  EXPECT_EQ(Modified("c.SRB"), 0);
  EXPECT_EQ(ReadSrb("b.SRB"), untouched);
  EXPECT_EQ(Run(), 0) << "cleared flags are not offered again";
}

// "a.SRB.new" does not match "*.SRB", so its set flag is never seen; it is deleted along with the
// stale clip-list copy, and nothing from that copy reaches the list.
TEST_F(Reimport, CopiesLeftByAnInterruptedRewriteAreRemovedAndNeverListed) {
  // A host killed while a flag was cleared: the file kept its old copy, and nothing rewrites it again.
  WriteSrb("a.SRB", Srb(0, audioDir, "take1.wav"));
  WriteSrb("a.SRB.new", Srb(1, audioDir, "take1.wav"));
  WriteSrb("b.SRB", Srb(1, audioDir, "take2.wav"));
  dir.WriteFile(u"plugins/Vorlane.INI.new", "[CLIP0]\r\nFILENAME=take1.wav\r\n");

  ASSERT_EQ(Run(), 1);
  EXPECT_EQ(Listed(u"CLIP0", u"FILENAME"), u"take2.wav");
  EXPECT_EQ(Listed(u"CLIP1", u"FILENAME"), u"<absent>");
  EXPECT_FALSE(fs::exists(dir.FsPath() / "render" / "Dovrel" / "a.SRB.new"));
  EXPECT_FALSE(fs::exists(dir.FsPath() / "plugins" / "Vorlane.INI.new"));
}

// No separator is added: the probed path is the audio folder name with "take1.wav" appended
// directly. That file is missing at first, so the flag stays at 1; once the file exists, the clip
// is listed with PATH exactly as given.
TEST_F(Reimport, PathAndFileNameAreJoinedAsTheyStand) {
  const std::u16string withoutSeparator = dir.Join(u"audio");
  WriteSrb("a.SRB", Srb(1, withoutSeparator, "take1.wav"));
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(host.asked, std::vector<std::u16string>{withoutSeparator + u"take1.wav"});
  EXPECT_EQ(Modified("a.SRB"), 1);

  dir.WriteFile(u"audiotake1.wav", "RIFF");
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Listed(u"CLIP0", u"PATH"), withoutSeparator);
}

// With no description files, no clip list is created. With only unmodified ones, an existing list
// stays byte for byte the same, trailing blank line included.
TEST_F(Reimport, WithoutDescriptionFilesTheClipListIsNotTouched) {
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(fs::exists(dir.FsPath() / "plugins" / "Vorlane.INI"));

  dir.WriteFile(u"plugins/Vorlane.INI", "[CLIP0]\r\nPATH=x\r\n\r\n");
  WriteSrb("a.SRB", Srb(0, audioDir, "take1.wav"));
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(dir.ReadFile(u"plugins/Vorlane.INI"), "[CLIP0]\r\nPATH=x\r\n\r\n");
}

// The new clip takes CLIP0 and overwrites its PATH and NAME, but keeps SCENE, which the clip does
// not supply. CLIP1 and CLIP3 survive.
TEST_F(Reimport, AnOlderClipListKeepsWhatTheNewClipDoesNotSupply) {
  dir.WriteFile(u"plugins/Vorlane.INI",
                "[CLIP0]\r\nPATH=old\r\nSCENE=9\r\nNAME=old\r\n[CLIP1]\r\nNAME=one\r\n[CLIP2]\r\nNAME=two\r\n"
                "[CLIP3]\r\nNAME=three\r\n");
  WriteSrb("a.SRB", Srb(1, audioDir, "take1.wav"));
  ASSERT_EQ(Run(), 1);
  EXPECT_EQ(Listed(u"CLIP0", u"PATH"), audioDir);
  EXPECT_EQ(Listed(u"CLIP0", u"NAME"), u"clip");
  EXPECT_EQ(Listed(u"CLIP0", u"SCENE"), u"9");
  EXPECT_EQ(Listed(u"CLIP1", u"NAME"), u"one");
  EXPECT_EQ(Listed(u"CLIP3", u"NAME"), u"three");
}

TEST_F(Reimport, AClipThatCouldNotBeWrittenStaysModifiedAndKeepsNoNumber) {
  WriteSrb("a.SRB", Srb(1, audioDir, "take1.wav"));
  WriteSrb("c.SRB", Srb(1, audioDir, "take2.wav"));
  const std::u16string first = SearchOrder().front();
  const std::u16string other = first == u"a.SRB" ? u"c.SRB" : u"a.SRB";
  // The run's single write fails, and so does the first clip's own write after it.
  profile.failingFile = clipList;
  profile.failures = 2;

  // Only the other clip is listed, and it takes CLIP0; the failed clip keeps no number, so CLIP1
  // has no MODE.
  ASSERT_EQ(Run(), 1);
  EXPECT_EQ(Modified(Utf16ToUtf8(first)), 1) << "a failed write must not clear the flag";
  EXPECT_EQ(Modified(Utf16ToUtf8(other)), 0);
  EXPECT_EQ(Listed(u"CLIP0", u"FILENAME"), other == u"a.SRB" ? u"take1.wav" : u"take2.wav");
  EXPECT_EQ(Listed(u"CLIP1", u"MODE"), u"<absent>");

  // The injected failures are used up, so the clip that stayed modified is listed now and its flag
  // cleared.
  ASSERT_EQ(Run(), 1) << "offered again at the next run";
  EXPECT_EQ(Modified(Utf16ToUtf8(first)), 0);
}

// A modified clip whose flag cannot be cleared stays out of the clip list, found so before it is listed
// or once the list is written: the list is, byte for byte, the one a run gives that never saw that clip,
// numbered without a gap, and the next clean run lists the clip once.
TEST_F(Reimport, AClipWhoseFlagCannotBeClearedIsNotListedAndComesOnceLater) {
  // A third audio file gives three modified clips, with b.SRB the one whose flag cannot be
  // cleared.
  dir.WriteFile(u"audio/take3.wav", "RIFF");
  const std::u16string stuck = dir.Join(u"render/Dovrel/b.SRB");
  // Each fault is switched on before a run and lifted after it.
  const struct {
    const char* what;
    std::function<void(bool)> fault;  // set (true) or lift (false)
  } faults[] = {
      {"read-only description file",
       [&](bool on) {
         fs::permissions(fs::path(stuck), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                         on ? fs::perm_options::remove : fs::perm_options::add);
       }},
      {"flag write refused after the list was written",
       [&](bool on) {
         // Exactly one refused call on b.SRB's file.
         profile.failingFile = stuck;
         profile.failures = on ? 1 : 0;
       }},
  };
  // Each scenario runs once with no earlier list and once over a list holding CLIP5 and CLIP0, so
  // the reference also shows how existing sections are merged.
  const std::optional<std::string> earlierLists[] = {std::nullopt, "[CLIP5]\r\nNAME=old\r\n[CLIP0]\r\nSCENE=9\r\n"};
  for (const std::optional<std::string>& earlier : earlierLists) {
    // Resets the clip list and all three description files, with b.SRB's flag taken from the
    // argument.
    const auto layOut = [&](int stuckModified) {
      fs::remove(dir.FsPath() / "plugins" / "Vorlane.INI");
      if (earlier) dir.WriteFile(u"plugins/Vorlane.INI", *earlier);
      WriteSrb("a.SRB", Srb(1, audioDir, "take1.wav"));
      WriteSrb("b.SRB", Srb(stuckModified, audioDir, "take2.wav"));
      WriteSrb("c.SRB", Srb(1, audioDir, "take3.wav"));
    };
    // This is the reference run: b.SRB is unmodified here, so the list it writes is exactly what a
    // run that never saw that clip would produce.
    layOut(0);
    ASSERT_EQ(Run(), 2);
    const std::string withoutStuck = dir.ReadFile(u"plugins/Vorlane.INI");
    EXPECT_EQ((std::set<std::u16string>{Listed(u"CLIP0", u"FILENAME"), Listed(u"CLIP1", u"FILENAME")}),
              (std::set<std::u16string>{u"take1.wav", u"take3.wav"}));

    for (const auto& f : faults) {
      SCOPED_TRACE(std::string(f.what) + (earlier ? ", over an older clip list" : ""));
      layOut(1);
      f.fault(true);
      // Still 2: a and c are listed, and b's clip is left out.
      EXPECT_EQ(Run(), 2);
      f.fault(false);
      // Byte-for-byte equality with the reference shows there is no gap in the numbering and no
      // trace of b.
      EXPECT_EQ(dir.ReadFile(u"plugins/Vorlane.INI"), withoutStuck);
      EXPECT_EQ(Modified("b.SRB"), 1);
      EXPECT_EQ(Modified("a.SRB"), 0);
      EXPECT_EQ(Modified("c.SRB"), 0);

      fs::remove(dir.FsPath() / "plugins" / "Vorlane.INI");
      // With the fault lifted and a fresh list, b's clip is listed once as CLIP0 and its flag
      // cleared.
      EXPECT_EQ(Run(), 1);
      EXPECT_EQ(Listed(u"CLIP0", u"FILENAME"), u"take2.wav");
      EXPECT_EQ(Modified("b.SRB"), 0);
    }
  }
}

// An older clip list whose rewrite brings byte-order-mark bytes to the front reads as UTF-16 afterwards:
// the host cannot read the new clip, so its flag must stay.
TEST_F(Reimport, AClipThatDoesNotReadBackStaysModified) {
  dir.WriteFile(u"plugins/Vorlane.INI", std::string("\r\n\xFF\xFE=x\r\n[OLD]\r\nkeep=1\r\n"));
  const std::string before = dir.ReadFile(u"plugins/Vorlane.INI");
  WriteSrb("a.SRB", Srb(1, audioDir, "take1.wav"));
  // Nothing is counted: the clip was written but did not read back, so it is not counted and its
  // key is gone afterwards.
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Listed(u"CLIP0", u"PATH"), u"<absent>");
  EXPECT_EQ(Modified("a.SRB"), 1);
  EXPECT_EQ(dir.ReadFile(u"plugins/Vorlane.INI"), before) << "the clip that stays modified is taken out again";

  // A clip list the host reads back consumes the flag.
  fs::remove(dir.FsPath() / "plugins" / "Vorlane.INI");
  // The same clip, written to a fresh list, reads back, so it is listed and its flag cleared.
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Listed(u"CLIP0", u"PATH"), audioDir);
  EXPECT_EQ(Modified("a.SRB"), 0);
}

// A value in quotes reads back without them, as the host reads every value: the clip is listed once and
// its flag consumed, not left modified to be imported again on every run.
TEST_F(Reimport, AClipWhoseValueReadsBackOtherwiseIsListedOnce) {
  // The NAME value is wrapped in doubled quotes and reads back without them.
  WriteSrb("a.SRB", Srb(1, audioDir, "take1.wav", "NAME=\"\"Take one\"\"\r\n"));
  WriteSrb("b.SRB", Srb(1, audioDir, "take2.wav"));
  EXPECT_EQ(Run(), 2);
  EXPECT_EQ(Modified("a.SRB"), 0);
  EXPECT_EQ(Modified("b.SRB"), 0);
  const std::u16string quoted = Listed(u"CLIP0", u"FILENAME") == u"take1.wav" ? u"CLIP0" : u"CLIP1";
  EXPECT_EQ(Listed(quoted, u"NAME"), u"Take one");
  EXPECT_EQ(Listed(u"CLIP2", u"MODE"), u"<absent>");

  fs::remove(dir.FsPath() / "plugins" / "Vorlane.INI");
  // Nothing is still modified, so the quoted clip is not offered again.
  EXPECT_EQ(Run(), 0);
}

TEST_F(Reimport, AClipListThatCannotBeWrittenLeavesEveryClipModified) {
  const fs::path onDisk = dir.FsPath() / "plugins" / "Vorlane.INI";
  const std::function<void()> blockers[] = {
      // A directory in the clip list's place cannot be written on any build, also not by an administrator.
      [&] { fs::create_directory(onDisk); },
      // A clip list beyond the profile file limit is not read, so nothing is added to it (sparse: no time to write).
      [&] {
        dir.WriteFile(u"plugins/Vorlane.INI", "[CLIP0]\r\nMODE=IMPORT\r\n");
        // Resizing to one byte past the limit extends the file with zeros.
        fs::resize_file(onDisk, platform::kMaxProfileFileBytes + 1);
      },
  };
  for (const auto& block : blockers) {
    block();
    WriteSrb("a.SRB", Srb(1, audioDir, "take1.wav"));
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Modified("a.SRB"), 1);
    // The oversized list is left at its size; the directory blocker has no regular file, so it
    // skips this check.
    if (fs::is_regular_file(onDisk)) {
      EXPECT_EQ(fs::file_size(onDisk), platform::kMaxProfileFileBytes + 1);
    }

    // Removing the blocker lets the same clip be listed and cleared. The directory was created
    // empty, so removing it succeeds.
    fs::remove(onDisk);
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(Listed(u"CLIP0", u"FILENAME"), u"take1.wav");
    EXPECT_EQ(Modified("a.SRB"), 0);
    // Deletes the new list so the next blocker starts without one.
    fs::remove(onDisk);
  }
}

// Each file is bad in its own way: 1 has no section, 2 is 2048 arbitrary bytes, 3's PATH and
// FILENAME together pass 259 characters, 4 names a missing file and 5 has a 400-character NAME.
// Only 5 is listed, with its NAME cut; 3 and 4 stay modified.
TEST_F(Reimport, BadDescriptionFilesAreSkippedOrCut) {
  std::string junk;
  for (int i = 0; i < 2048; ++i) junk.push_back(static_cast<char>((i * 151 + 7) % 256));
  // The result is 250 characters plus a separator, 251 in all; adding the 20-character FILENAME
  // gives 271.
  const std::u16string longPath = audioDir + std::u16string(250 - audioDir.size(), u'd') + Sep();
  WriteSrb("1.SRB", "not an ini file\r\n__MODIFIED=1\r\n");
  WriteSrb("2.SRB", junk);
  WriteSrb("3.SRB", Srb(1, longPath, std::string(20, 'f')));  // PATH and FILENAME together past 259
  WriteSrb("4.SRB", Srb(1, audioDir, "missing.wav"));
  WriteSrb("5.SRB", Srb(1, audioDir, "take1.wav", "NAME=" + std::string(400, 'n') + "\r\n"));

  ASSERT_EQ(Run(), 1);
  // The 400 characters are cut to 259.
  EXPECT_EQ(Listed(u"CLIP0", u"NAME"), std::u16string(259, u'n'));
  // No probed path may exceed 259 characters, so 3.SRB's joined path is never asked about.
  for (const auto& asked : host.asked) EXPECT_LE(asked.size(), 259u);
  EXPECT_EQ(Modified("3.SRB"), 1);
  EXPECT_EQ(Modified("4.SRB"), 1);
}

TEST_F(Reimport, SendFolderWithoutRoomForThePatternIsNotSearched) {
  // The send folder fits 259 characters, the folder with "*.SRB" does not.
  const std::u16string base = dir.Path() + Sep();
  // Base plus this name is 247 characters, and the separator makes 248. Adding "Dovrel" and a
  // separator gives 255, and "*.SRB" would bring it to 260.
  const std::u16string render = std::u16string(247 - base.size(), u'r');
  host.renderPath = base + render + Sep();
  ASSERT_EQ(sorrend::SendFolder(host)->size(), 255u);
  try {
    dir.WriteFile(render + u"/Dovrel/a.SRB", Srb(1, audioDir, "take1.wav"));
  } catch (const std::exception&) {
    GTEST_SKIP() << "this file system cannot hold a path of 260 characters";
  }
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(host.asked.size(), 0u);
}

// The folder comes from the render path, else the application directory, else "Dovrel" alone, with
// nothing inserted between the two parts. A result over 259 characters gives nullopt: 252 + 7 is
// accepted, 253 + 7 is not.
TEST(SendFolder, RenderPathThenApplicationDirectoryThenRelative) {
  const std::u16string dovrel = platform::NativeSeparators(u"Dovrel\\");
  struct Case {
    std::optional<std::u16string> render, application;
    std::optional<std::u16string> folder;
  } cases[] = {
      {u"R" + Sep(), u"A" + Sep(), u"R" + Sep() + dovrel},
      {std::nullopt, u"A" + Sep(), u"A" + Sep() + dovrel},
      {std::nullopt, u"A", u"A" + dovrel},  // no separator is added
      {std::nullopt, std::nullopt, dovrel},
      {std::u16string(252, u'r'), std::nullopt, std::u16string(252, u'r') + dovrel},  // exactly 259
      {std::u16string(253, u'r'), std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    FakeHost host;
    host.renderPath = c.render;
    host.applicationDirectory = c.application;
    EXPECT_EQ(sorrend::SendFolder(host), c.folder);
  }
}

// The module's file name is replaced by the fixed clip-list name. An empty path gives nullopt, and
// so does a 252-character directory, since adding the 11-character name passes 259.
TEST(ClipListPath, DirectoryOfTheModuleAndFixedName) {
  EXPECT_EQ(sorrend::ClipListPath(platform::NativeSeparators(u"\\plugins\\Sorrend.x")),
            platform::NativeSeparators(u"\\plugins\\Vorlane.INI"));
  EXPECT_EQ(sorrend::ClipListPath(u""), std::nullopt);
  EXPECT_EQ(sorrend::ClipListPath(Sep() + std::u16string(250, u'p') + Sep() + u"S.so"), std::nullopt) << "no room for the name";
}

// Entries under several executable names are tried in turn, and only the first one that opens
// decides the result. A missing path or an empty value gives false without trying the later names.
// A directory counts as found, and 260 characters plus a terminator do not fit in 520 bytes.
TEST(FindWaveLab, OnlyTheFirstKeyThatOpensCounts) {
  vorlane::test::TempDir dir;
  dir.WriteFile(u"WaveLab.exe", "MZ");
  const std::u16string exists = dir.Join(u"WaveLab.exe");
  const std::u16string missing = dir.Join(u"gone.exe");
  const std::u16string base = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
  struct Case {
    const char* what;
    std::map<std::u16string, std::u16string> keys;
    bool found;
  } cases[] = {
      {"no key", {}, false},
      {"WaveLab.exe", {{base + u"WaveLab.exe", exists}}, true},
      {"Lite only", {{base + u"WaveLab Lite.exe", exists}}, true},
      {"directory counts", {{base + u"WaveLab Essential.exe", dir.Path()}}, true},
      {"missing path does not fall through",
       {{base + u"WaveLab.exe", missing}, {base + u"WaveLab Essential.exe", exists}}, false},
      {"value too long for 520 bytes", {{base + u"WaveLab.exe", std::u16string(260, u'x')}}, false},
      {"empty value", {{base + u"WaveLab.exe", u""}, {base + u"WaveLab Lite.exe", exists}}, false},
  };
  for (const Case& c : cases) {
    platform::fake::FakeRegistry registry;
    for (const auto& [key, value] : c.keys) registry.SetValue(key, std::nullopt, value);
    EXPECT_EQ(sorrend::FindWaveLab(registry, platform::RealSystem().files), c.found) << c.what;
  }
}

}  // namespace
