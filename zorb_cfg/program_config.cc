#include "zorb_cfg/program_config.h"

#include "dos/decimal_number.h"
#include "platform/dos_files.h"

namespace zorb {

namespace {

constexpr size_t kMaxLine = 255;

std::string LineOrEmpty(const std::vector<std::string>& lines, size_t index) {
  if (index >= lines.size()) return "";
  return lines[index].substr(0, kMaxLine);
}

}  // namespace

int OpenSlotsFromLine(std::string_view line) {
  const long value = ReadDecimal(line, {.reduction = Reduction::kModulo256}).value_or(0);
  if (value == 0 || value > 8) return 2;
  return static_cast<int>(value);
}

std::string ProgramConfigPath() { return HomeDir() + "zorb.cfg"; }

ProgramConfig ParseProgramConfig(const std::vector<std::string>& lines) {
  return {LineOrEmpty(lines, 0), LineOrEmpty(lines, 1), LineOrEmpty(lines, 2)};
}

std::vector<std::string> ProgramConfigLines(const ProgramConfig& config) {
  return {config.lordDir, config.lordBatchPath, config.openSlots};
}

ProgramConfig ReadProgramConfig() { return ParseProgramConfig(ReadTextLines(ProgramConfigPath())); }

void WriteProgramConfig(const ProgramConfig& config) {
  ReplaceTextFile(ProgramConfigPath(), ProgramConfigLines(config));
}

}  // namespace zorb
