#include "file_open_dialog.h"

#include "attribute_file.h"
#include "contract/entry_guard.h"
#include "contract/trace_levels.h"
#include "hostlib/corvana.h"
#include "platform/limits.h"
#include "platform/path.h"
#include "platform/text.h"
#include "platform/thread_windows.h"

namespace recorder {
namespace {

constexpr std::u16string_view kFilterIndexKey = u"nFilterIndex";
// Display text and pattern of each filter, NUL-separated, the list double-NUL ended.
constexpr char16_t kFilters[] =
    u"DLT Files (*.dlt)\0*.dlt\0DLX Files (*.dlx)\0*.dlx\0CDT Files (*.cdt)\0*.cdt\0";

void ReadSelection(platform::Files& files, std::u16string_view buffer, Selection& selection,
                   std::u16string& startupPath) {
  const std::vector<std::u16string> texts = platform::SelectionTexts(buffer);
  if (texts.empty()) return;
  if (FileIsReadable(files, texts.front())) {
    if (!platform::WithinPathLimit(texts.front())) return;
    selection.single = texts.front();
    startupPath = texts.front();
    return;
  }
  // A directory and names; a single file that cannot be opened (locked) lands here with no names.
  for (std::size_t name = 1; name < texts.size() && selection.list.size() < kMostSelectedFiles; ++name) {
    std::u16string path = texts.front() + platform::PathSeparator() + texts[name];
    if (!platform::WithinPathLimit(path)) continue;
    if (selection.list.empty()) startupPath = path;
    HostTrace(contract::kTraceCategory, contract::kTraceImportDetail, u"Multiple Select File  %s \n", path.c_str());
    selection.list.push_back(std::move(path));
  }
}

}  // namespace

platform::WindowHandle FindHostMainWindow(platform::Windows& windows) {
  if (platform::WindowHandle main = windows.FindTopLevel(u"PEXA_BLUE", std::nullopt)) return main;
  return windows.Desktop();
}

std::optional<Selection> FileOpenDlg(platform::System& system, const contract::ModuleFiles& files,
                                     platform::WindowHandle owner, std::u16string_view title,
                                     std::u16string& startupPath) {
  // A fault before the dialog returns still counts as a selection: the run then stops at the empty
  // path it cannot open, and traces that. A fault after it keeps the files read so far. A processor
  // fault (in the dialog, a shell extension it loads, the host's library) abandons `ask` without its
  // destructors, so what must be undone or released is held out here.
  Selection selection;
  platform::OpenFileRequest request;
  std::optional<platform::OpenFileAnswer> answer;
  void* disabledWindows = nullptr;
  bool windowsDisabled = false;
  auto ask = [&] {
    request.owner = owner;
    request.title = std::u16string(title);
    request.filter = std::u16string(kFilters, std::size(kFilters));
    request.filterIndex = static_cast<std::uint32_t>(
        system.profile.ReadInt(files.settings, contract::kSettingsSection, kFilterIndexKey, 1));
    request.initialFile = startupPath;
    request.multiSelect = true;
    request.bufferChars = kSelectionBufferChars;

    disabledWindows = DisableThreadWindows(platform::CurrentThreadId());
    windowsDisabled = true;
    answer = system.dialogs.OpenFile(request);
    windowsDisabled = false;
    EnableThreadWindows(disabledWindows);
    if (answer) {
      if (!files.settings.empty()) {
        system.profile.WriteString(files.settings, contract::kSettingsSection, kFilterIndexKey,
                                   platform::FormatInt(answer->filterIndex));
      }
      ReadSelection(system.files, answer->buffer, selection, startupPath);
    }
  };
  const bool finished = contract::RunGuardingFaults(ask);
  if (!finished) {
    auto report = [] {
      HostTrace(contract::kTraceCategory, contract::kTraceFailure, u"Execption :  FileOpenDlg \r\n");
    };
    contract::RunGuardingFaults(report);
    // The host's windows would otherwise stay disabled for the rest of its session.
    if (windowsDisabled) {
      auto enable = [&] { EnableThreadWindows(disabledWindows); };
      contract::RunGuardingFaults(enable);
    }
  }
  if (finished && !answer) return std::nullopt;
  return selection;
}

}  // namespace recorder
