#pragma once
// Scene and template files read into definitions before any object exists. A file is
//   {"name": "level3", "objects": [object, ...]}
// and an object is
//   {"name", "tag", "layer", "active", "position": [x, y] or [x, y, z], "rotation": degrees,
//    "scale": s or [x, y], "components": [{"type", "enabled", "fields": {...}}], "children": [...],
//    "template": "Prefabs/X", "set": {"Type": {"field": value}}}
// where "template" makes the object an instance of a template (its own keys override the
// template root's; "set" overrides fields of the root's components). A template file holds
// exactly one object. Every problem names the file, the JSON pointer and the reason; a broken
// part is left out of the definition (or marked invalid) so that the rest still builds.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/field_codec.h"
#include "platform/math.h"
#include "platform/registry.h"

namespace gyre {

/// One problem in a content file.
struct ContentProblem {
  /// The file as the content library names it ("content/scenes/boot.json").
  std::string file;
  /// JSON pointer to the offending value ("/objects/3/components/0/fields/entradasNecessarias").
  std::string path;
  std::string reason;
  bool operator==(const ContentProblem&) const = default;
};

/// A reference read from a field, kept for checking against the file's objects.
struct RefDef {
  std::string path;
  std::string component;
  bool wantsObject = false;
  std::function<bool(const Component&)> accepts;
  /// False once a check found it dangling (then it is left unset when built, without a new error).
  bool ok = true;
};

struct FieldDef {
  std::string name;
  nlohmann::json value;
  std::string jsonPath;
  /// False when the value did not decode (the field keeps its default).
  bool valid = true;
  /// The component type's record of the field (null for an unknown field, which is left out).
  const FieldInfo* info = nullptr;
  /// Sets the value decoded when the file was read on a component being built (see
  /// FieldInfo::decode); empty when the value is not valid.
  FieldSetter apply;
  /// The references the value holds, in the order the codec asks for them.
  std::vector<RefDef> refs;
};

struct ComponentDef {
  const ComponentTypeInfo* type = nullptr;
  std::string typeName;
  bool enabled = true;
  std::vector<FieldDef> fields;
  std::string jsonPath;
};

/// Field overrides for one component type on a template instance's root ("set").
struct OverrideDef {
  const ComponentTypeInfo* type = nullptr;
  std::string typeName;
  std::vector<FieldDef> fields;
  std::string jsonPath;
};

struct ObjectDef {
  std::optional<std::string> name;
  std::optional<std::string> tag;
  std::optional<int> layer;
  std::optional<bool> active;
  std::optional<Vec2> position;
  std::optional<float> z;
  /// Degrees counter-clockwise.
  std::optional<float> rotation;
  std::optional<Vec2> scale;
  std::vector<ComponentDef> components;
  std::vector<ObjectDef> children;
  /// Resource path of the template this object instantiates; empty for a plain object.
  std::string templatePath;
  std::vector<OverrideDef> overrides;
  std::string jsonPath;
};

/// A parsed scene or template file.
struct FileDef {
  std::string file;
  /// The file's "name" (or the name it was asked for when absent).
  std::string name;
  std::vector<ObjectDef> objects;
  /// False when the file could not be read as a whole (malformed JSON, not an object).
  bool readable = false;
};

/// What parsing needs from outside the file.
struct ParseEnvironment {
  const ComponentRegistry* registry = nullptr;
  /// Whether a template exists at a resource path (for "template" keys and TemplateRef fields).
  std::function<bool(std::string_view)> hasTemplate;
};

/// Parses one scene or template file. Problems are appended to `problems`.
FileDef ParseContentFile(std::string_view text, std::string file, std::string defaultName,
                         const ParseEnvironment& env, std::vector<ContentProblem>& problems);

/// The name an object definition gives its object; templates resolve through `templateRootName`.
std::string EffectiveName(const ObjectDef& def, const std::function<std::string(const std::string&)>& templateRootName);

/// Line and column (both from 1) of a byte offset in `text`.
std::pair<size_t, size_t> LineColumn(std::string_view text, size_t byteOffset);

}  // namespace gyre
