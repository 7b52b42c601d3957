#pragma once
// The pure half of the batch interpreter stand-in: splitting a batch file
// into lines, expanding %0-%9 and %%, and telling what one line asks for.
// Running programs, changing directories and the line loop live in
// tools/posix/batch.cc.
#include <string>
#include <string_view>
#include <vector>

namespace zorb {

// What one batch line asks for.
enum class BatchVerb {
  Nothing,    // blank line, REM, or a label seen while running
  Label,      // ":NAME"; `text` holds NAME
  EchoOn,     // ECHO ON
  EchoOff,    // ECHO OFF
  EchoState,  // ECHO alone: tell whether echo is on
  EchoText,   // ECHO text or ECHO. ; `text` holds what to print
  Goto,       // GOTO NAME; `text` holds NAME
  Call,       // CALL command; `text` holds the command
  If,         // IF [NOT] ERRORLEVEL N command; `level`, `negate`, `text`
  ChangeDir,  // CD path; `text` holds the path, its double quotes taken off
  ShowDir,    // CD alone
  Run,        // any other line; `text` holds the command
  Bad,        // a line the interpreter cannot read (an IF of another kind)
};

// One parsed batch line.
struct BatchLine {
  BatchVerb verb = BatchVerb::Nothing;
  bool quiet = false;  // the line began with "@": it is not echoed
  std::string text;
  int level = 0;
  bool negate = false;
};

// The lines of a batch file's bytes: CR LF or a bare LF end a line, a last
// line without an end counts, a Ctrl-Z ends the text (the rules of every DOS
// text file, SplitTextLines).
std::vector<std::string> SplitBatchText(std::string_view bytes);

// Replaces %0 to %9 by params[0] to params[9] (empty when absent) and %% by
// a single %; any other % is kept.
std::string ExpandParameters(std::string_view line, const std::vector<std::string>& params);

// Reads one line (already expanded). Keywords are case-blind.
BatchLine ParseBatchLine(std::string_view line);

// The upper-cased name of the label a line defines, or "" when the line is
// not a label. A label line is ":NAME" after leading blanks (and an "@").
std::string LabelOf(std::string_view line);

// The index of the first line whose label equals `name` without regard to
// case (a leading ":" of `name` is ignored), or -1.
int FindLabel(const std::vector<std::string>& lines, std::string_view name);

// Splits a command into its words at blanks and tabs; a blank between double
// quotes splits nothing, and the quotes stay in the word, as the DOS
// interpreter hands them on in %0 to %9.
std::vector<std::string> SplitWords(std::string_view command);

// True when `name` ends in ".BAT" without regard to case.
bool IsBatchName(std::string_view name);

}  // namespace zorb
