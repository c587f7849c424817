#pragma once
// Checks content beyond what parsing one file can see: references resolved against the file's
// objects (templates expanded), "set" overrides against the template root's components, and the
// whole content tree for `gyre validate`.
#include <string>
#include <vector>

#include "platform/scene_def.h"

namespace gyre {

class JsonContentLibrary;

/// Checks every reference and override of `def` against its own objects; dangling references are
/// marked (RefDef::ok = false) and reported in `problems`.
void CheckFileReferences(FileDef& def, JsonContentLibrary& library, std::vector<ContentProblem>& problems);

struct ValidationReport {
  bool ok = true;
  /// Scene names in build order.
  std::vector<std::string> scenes;
  /// Number of template files.
  size_t templates = 0;
  std::vector<ContentProblem> problems;
};

/// Loads every scene of the index and every template, and gathers every problem (index entries
/// without a file included).
ValidationReport ValidateContent(JsonContentLibrary& library);

/// {"ok": bool, "scenes": [...], "templates": n, "problems": [{"file", "path", "reason"}]}
std::string ValidationReportJson(const ValidationReport& report);
/// One line per problem ("<file> <path>: <reason>") and a summary line.
std::string ValidationReportText(const ValidationReport& report);

}  // namespace gyre
