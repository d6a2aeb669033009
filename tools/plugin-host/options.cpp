/*
 * Turns the command line into HostOptions: arguments starting with "--" are options, and all
 * others are positional words naming the session, the module and, for send, the description path.
 * The first failure stops the walk and returns a ParsedOptions with only `error` set, while --help
 * returns at once with `help` set. For send, the description path is also turned into the 8-bit
 * text Execute receives, and a path that text cannot carry is an error.
 */
#include "options.h"

#include <charconv>
#include <limits>

#include "platform/text_codec.h"

namespace plugin_host {
namespace {

// Upper bound for --name-size, 1048576 bytes.
constexpr std::int32_t kLargestNameSize = 1 << 20;

}  // namespace

const char* UsageText() {
  return "usage: plugin-host info PLUGIN [options]\n"
         "       plugin-host send PLUGIN DESCRIPTION [options]\n"
         "       plugin-host receive PLUGIN [options]\n"
         "       plugin-host validate PLUGIN... [validate options] (plugin-host validate --help)\n"
         "options: --registry FILE  --render-dir DIR  --app-dir DIR  --open PATH (repeatable)\n"
         "         --filter N  --folder DIR  --cancel  --trace[=LEVEL]  --name-size N  --json\n"
         "         --memory (the session's peak memory, before a receive session's clip list is read)\n"
         "exit status: 0 session ran, 1 Execute returned 0, 2 bad command line or module\n";
}

std::optional<std::string> ExecuteText(const std::string& path) {
  std::string bytes;
  // Each UTF-16 code unit of the decoded path becomes one byte of the same value, so only code
  // units up to 0xFF fit; a single one above that rejects the whole path.
  for (const char16_t c : platform::NativeTextCodec().decodePlain(path)) {
    if (c > 0xFF) return std::nullopt;
    bytes.push_back(static_cast<char>(c));
  }
  return bytes;
}

ParsedOptions ParseOptions(const std::vector<std::string>& arguments) {
  ParsedOptions parsed;
  HostOptions options;
  std::vector<std::string> positional;
  // Returns a copy of `parsed` with the error set and `options` still empty, so each caller can
  // write return fail(...).
  auto fail = [&](std::string why) {
    parsed.error = std::move(why);
    return parsed;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // A single-dash word such as "-x" counts as positional, and "--" by itself becomes the unknown
    // option "--".
    if (argument.size() < 2 || argument.compare(0, 2, "--") != 0) {
      positional.push_back(argument);
      continue;
    }
    std::string name = argument;
    std::optional<std::string> inlineValue;
    if (const auto equals = argument.find('='); equals != std::string::npos) {
      name = argument.substr(0, equals);
      inlineValue = argument.substr(equals + 1);
    }
    // A value comes from after "=" or else from the next argument; taking the next one advances
    // `i`, so that word is not seen again as positional. Options that never call this, such as
    // --trace, leave the next argument alone.
    auto value = [&]() -> std::optional<std::string> {
      if (inlineValue) return inlineValue;
      if (i + 1 >= arguments.size()) return std::nullopt;
      return arguments[++i];
    };
    if (name == "--help") {
      parsed.help = true;
      return parsed;
    } else if (name == "--json" || name == "--cancel" || name == "--memory") {
      if (inlineValue) return fail("option " + name + " takes no value");
      (name == "--json" ? options.json : name == "--cancel" ? options.cancel : options.memory) = true;
    } else if (name == "--trace") {
      // A bare --trace traces every level; --trace=3 keeps levels up to 3.
      int level = std::numeric_limits<int>::max();
      if (inlineValue && !ParseNumber(*inlineValue, level)) return fail("--trace=LEVEL needs a whole number: " + argument);
      options.traceLevel = level;
    } else if (name == "--registry" || name == "--render-dir" || name == "--app-dir" || name == "--open" ||
               name == "--folder" || name == "--filter" || name == "--name-size") {
      const auto text = value();
      if (!text) return fail("option " + name + " needs a value");
      if (name == "--registry") options.registry = *text;
      else if (name == "--render-dir") options.renderDir = *text;
      else if (name == "--app-dir") options.appDir = *text;
      else if (name == "--open") options.open.push_back(*text);
      else if (name == "--folder") options.folder = *text;
      else if (name == "--filter") {
        std::uint32_t filter = 0;
        // from_chars rejects a leading minus for an unsigned type, so "-1" fails here.
        if (!ParseNumber(*text, filter)) return fail("--filter needs a whole number of 0 or more: " + *text);
        options.filter = filter;
      } else {
        std::int32_t size = 0;
        // The size is signed, so "-1" parses and passes; only values above kLargestNameSize fail
        // here.
        if (!ParseNumber(*text, size) || size > kLargestNameSize)
          return fail("--name-size needs a whole number up to " + std::to_string(kLargestNameSize) + ": " + *text);
        options.nameSize = size;
      }
    } else {
      return fail("unknown option " + name);
    }
  }
  if (positional.empty()) return fail("no session given (info, send or receive)");
  const std::string& session = positional[0];
  std::size_t expected = 2;
  if (session == "info") options.session = SessionKind::Info;
  else if (session == "receive") options.session = SessionKind::Receive;
  else if (session == "send") options.session = SessionKind::Send, expected = 3;
  else return fail("unknown session " + session + " (info, send or receive)");
  if (positional.size() < expected)
    return fail(session + (expected == 3 ? " needs PLUGIN and DESCRIPTION" : " needs PLUGIN"));
  // The first surplus word is named, e.g. "info a b" reports "b".
  if (positional.size() > expected) return fail("unexpected argument " + positional[expected]);
  options.module = positional[1];
  if (expected == 3) {
    options.description = positional[2];
    std::optional<std::string> executeText = ExecuteText(options.description);
    if (!executeText) return fail("the description path holds a character that Execute's 8-bit text cannot carry");
    options.executeText = std::move(*executeText);
  }
  parsed.options = std::move(options);
  return parsed;
}

}  // namespace plugin_host
