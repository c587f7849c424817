/*
 * Turns the JSON text of a scene or template file into a FileDef tree without building any game
 * object. ParseContentFile parses the text and hands each entry of "objects" to a Parser, which
 * descends through children, components and overrides and has each known field decoded by its
 * component type's codec. While a field decodes, a CheckContext merely collects the references its
 * value asks for. Problems go to the caller's list with a JSON pointer, and reading carries on
 * with the next part. Field values are moved out of the parsed document, so it can be walked only
 * once.
 */
#include "platform/scene_def.h"

#include <cmath>
#include <memory>
#include <sstream>

namespace gyre {

using nlohmann::json;

namespace {

// Escapes a key for use in a JSON pointer: "a/b~c" becomes "a~1b~0c". Working character by
// character in one pass keeps the '~' of a freshly written "~1" from being escaped again.
std::string Escape(std::string_view key) {
  std::string out;
  for (char c : key) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

std::string Join(const std::string& base, std::string_view key) { return base + "/" + Escape(key); }
std::string Join(const std::string& base, size_t index) { return base + "/" + std::to_string(index); }

// Collects the references a field value holds instead of resolving them.
class CheckContext final : public FieldContext {
 public:
  // Both arguments are held by reference and must outlive the context; ReadFields makes a new one
  // per field, bound to that field's own `refs`.
  CheckContext(const ParseEnvironment& env, std::vector<RefDef>& out) : env_(env), out_(out) {}
  void RequestRef(RefRequest r) override {
    // The initializer follows RefDef's member order; its last member, `ok`, is left at true until
    // some later check finds the reference dangling.
    out_.push_back({std::move(r.path), std::move(r.component), r.wantsObject, std::move(r.accepts)});
  }
  // Dereferenced without a test, so the environment must carry a registry.
  const ComponentRegistry& registry() const override { return *env_.registry; }
  // Without a hasTemplate callback the answer is false for every path.
  bool HasTemplate(std::string_view path) const override { return env_.hasTemplate && env_.hasTemplate(path); }

 private:
  const ParseEnvironment& env_;
  std::vector<RefDef>& out_;
};

class Parser {
 public:
  // Deeper hierarchies are cut so that a broken file cannot exhaust the stack.
  static constexpr int kMaxDepth = 64;
  // Bounds of an object's place (world units), turn (degrees) and scale: beyond them the physics
  // of its colliders overflows.
  static constexpr double kMaxPlace = 1e6;
  static constexpr double kMaxRotation = 1e6;
  static constexpr double kMaxScale = 1e4;

  Parser(std::string file, const ParseEnvironment& env, std::vector<ContentProblem>& problems)
      : file_(std::move(file)), env_(env), problems_(problems) {}

  // Only records the problem; the caller decides whether to skip the value, the component or the
  // whole object.
  void Problem(const std::string& path, std::string reason) { problems_.push_back({file_, path, std::move(reason)}); }

  // A number within ±`limit` (also finite as a float, which the engine computes in).
  bool ReadNumber(const json& v, const std::string& path, float& out, double limit) {
    if (!v.is_number()) {
      Problem(path, "expected a number");
      return false;
    }
    const double d = v.get<double>();
    // The limit itself is allowed: with 1e6, 1000000 passes and 1000001 is reported. `out` is
    // written only on success, so callers keep their default otherwise.
    if (!std::isfinite(d) || std::fabs(d) > limit) {
      std::ostringstream text;
      text << "out of range: " << d << " is not within " << -limit << " to " << limit;
      Problem(path, text.str());
      return false;
    }
    out = static_cast<float>(d);
    return true;
  }

  // Reads the fields of one component type into `fields`; unknown and bad ones are reported.
  void ReadFields(const ComponentTypeInfo& type, json& obj, const std::string& path, std::vector<FieldDef>& fields) {
    if (!obj.is_object()) {
      Problem(path, "expected an object of fields");
      return;
    }
    for (auto& [key, value] : obj.items()) {
      FieldDef f;
      f.name = key;
      f.value = std::move(value);  // The document is dropped after parsing.
      f.jsonPath = Join(path, key);
      const FieldInfo* info = type.FindField(key);
      // A field the type doesn't know is dropped here together with its value, since it never
      // reaches `fields`.
      if (!info) {
        Problem(f.jsonPath, "unknown field " + key + " of component " + type.name);
        continue;
      }
      f.info = info;
      CheckContext ctx(env_, f.refs);
      std::string error;
      f.apply = info->decode(f.value, ctx, error);
      // An empty setter is how a codec signals failure. The field is still kept, marked invalid,
      // but references collected before the failure are cleared so that they aren't checked later.
      if (!f.apply) {
        Problem(f.jsonPath, "field " + key + " of component " + type.name + ": " + error);
        f.valid = false;
        f.refs.clear();
      }
      fields.push_back(std::move(f));
    }
  }

  void ReadComponent(json& v, const std::string& path, std::vector<ComponentDef>& out) {
    if (!v.is_object()) {
      Problem(path, "expected a component object");
      return;
    }
    ComponentDef c;
    c.jsonPath = path;
    // Only remembered in the loop: decoding needs the component type, and the library iterates
    // keys in sorted order, so "fields" comes before "type" wherever they stand in the file.
    json* fields = nullptr;
    for (auto& [key, value] : v.items()) {
      if (key == "type") {
        // A wrong "type" gives up the component, whereas a wrong "enabled" below only leaves it at
        // true.
        if (!value.is_string()) {
          Problem(Join(path, key), "expected a component type name");
          return;
        }
        c.typeName = value.get<std::string>();
      } else if (key == "enabled") {
        if (!value.is_boolean()) Problem(Join(path, key), "expected a boolean");
        else c.enabled = value.get<bool>();
      } else if (key == "fields") {
        fields = &value;
      } else {
        Problem(Join(path, key), "unknown key \"" + key + "\" in component");
      }
    }
    // An explicit empty string ends up here too, reported as if the key were absent.
    if (c.typeName.empty()) {
      Problem(path, "component without \"type\"");
      return;
    }
    c.type = env_.registry->Find(c.typeName);
    if (!c.type) {
      Problem(Join(path, "type"), "unknown component type " + c.typeName);
      return;
    }
    if (fields) ReadFields(*c.type, *fields, Join(path, "fields"), c.fields);
    out.push_back(std::move(c));
  }

  void ReadOverrides(json& v, const std::string& path, std::vector<OverrideDef>& out) {
    if (!v.is_object()) {
      Problem(path, "expected {\"Type\": {\"field\": value}}");
      return;
    }
    // Each key is a type name and its value the fields to replace. An unknown type loses only its
    // own entry; one whose value isn't an object is reported by ReadFields and kept with no
    // fields.
    for (auto& [typeName, fields] : v.items()) {
      OverrideDef o;
      o.typeName = typeName;
      o.jsonPath = Join(path, typeName);
      const ComponentTypeInfo* type = env_.registry->Find(typeName);
      if (!type) {
        Problem(o.jsonPath, "unknown component type " + typeName);
        continue;
      }
      o.type = type;
      ReadFields(*type, fields, o.jsonPath, o.fields);
      out.push_back(std::move(o));
    }
  }

  // Reads one object; false when it is not an object at all (then it is left out).
  bool ReadObject(json& v, const std::string& path, ObjectDef& o, int depth = 0) {
    // Root objects are at depth 0, so depth 64 is still read and depth 65 is refused, along with
    // everything below it.
    if (depth > kMaxDepth) {
      Problem(path, "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
      return false;
    }
    if (!v.is_object()) {
      Problem(path, "expected an object");
      return false;
    }
    o.jsonPath = path;
    for (auto& [key, value] : v.items()) {
      const std::string at = Join(path, key);
      if (key == "name" || key == "tag") {
        // The two keys share the type check and differ only in the optional they fill. An empty
        // string counts as set.
        if (!value.is_string()) Problem(at, "expected a string");
        else (key == "name" ? o.name : o.tag) = value.get<std::string>();
      } else if (key == "layer") {
        // A number written as 3.0 is a float to the library and is refused. Integers from 2^63 up
        // turn negative in the conversion and fail the lower bound, so the narrowing to int below
        // sees only 0 to 31.
        if (!value.is_number_integer() || value.get<std::int64_t>() < 0 || value.get<std::int64_t>() > 31)
          Problem(at, "expected a layer number from 0 to 31");
        else o.layer = value.get<int>();
      } else if (key == "active") {
        if (!value.is_boolean()) Problem(at, "expected a boolean");
        else o.active = value.get<bool>();
      } else if (key == "position") {
        float p[3] = {0, 0, 0};
        bool ok = value.is_array() && (value.size() == 2 || value.size() == 3);
        // Stops at the first bad coordinate, so one position yields at most one number problem,
        // and nothing of it is stored.
        for (size_t i = 0; ok && i < value.size(); ++i) ok = ReadNumber(value[i], Join(at, i), p[i], kMaxPlace);
        // Tests the shape again because `ok` is also false after a bad number, which ReadNumber
        // has already reported.
        if (!value.is_array() || (value.size() != 2 && value.size() != 3)) Problem(at, "expected [x, y] or [x, y, z]");
        if (ok) {
          o.position = Vec2{p[0], p[1]};
          // [x, y] leaves `z` unset, which stays distinguishable from an explicit 0.
          if (value.size() == 3) o.z = p[2];
        }
      } else if (key == "rotation") {
        float r = 0;
        if (ReadNumber(value, at, r, kMaxRotation)) o.rotation = r;
      } else if (key == "scale") {
        float s[2] = {1, 1};
        if (value.is_number()) {
          // A single number applies to both axes: 2 gives (2, 2). The limit is on the magnitude,
          // so zero and negative scales pass.
          if (ReadNumber(value, at, s[0], kMaxScale)) o.scale = Vec2{s[0], s[0]};
        } else if (value.is_array() && value.size() == 2) {
          if (ReadNumber(value[0], Join(at, 0), s[0], kMaxScale) && ReadNumber(value[1], Join(at, 1), s[1], kMaxScale))
            o.scale = Vec2{s[0], s[1]};
        } else {
          Problem(at, "expected a number or [x, y]");
        }
      } else if (key == "components") {
        // Paths use the index in the file, not in the result: if entry 0 is rejected, entry 1
        // becomes the first component but keeps ".../components/1".
        if (!value.is_array()) Problem(at, "expected an array of components");
        else
          for (size_t i = 0; i < value.size(); ++i) ReadComponent(value[i], Join(at, i), o.components);
      } else if (key == "children") {
        if (!value.is_array()) Problem(at, "expected an array of objects");
        else
          for (size_t i = 0; i < value.size(); ++i) {
            ObjectDef child;
            // A refused child is left out with its subtree, while its siblings are still read.
            if (ReadObject(value[i], Join(at, i), child, depth + 1)) o.children.push_back(std::move(child));
          }
      } else if (key == "template") {
        // An empty path is refused because an empty templatePath marks a plain object.
        if (!value.is_string() || value.get<std::string>().empty()) {
          Problem(at, "expected a template path");
        } else {
          // Kept even when unknown: the builder then leaves the object out.
          o.templatePath = value.get<std::string>();
          if (env_.hasTemplate && !env_.hasTemplate(o.templatePath)) Problem(at, "unknown template " + o.templatePath);
        }
      } else if (key == "set") {
        ReadOverrides(value, at, o.overrides);
      } else {
        Problem(at, "unknown key \"" + key + "\" in object");
      }
    }
    // Checked after the loop because "set" sorts before "template" and is read first. An empty
    // "set" passes without a problem.
    if (!o.overrides.empty() && o.templatePath.empty()) {
      Problem(Join(path, "set"), "\"set\" needs a \"template\"");
      o.overrides.clear();
    }
    return true;
  }

 private:
  std::string file_;
  const ParseEnvironment& env_;
  std::vector<ContentProblem>& problems_;
};

}  // namespace

std::pair<size_t, size_t> LineColumn(std::string_view text, size_t byteOffset) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < byteOffset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return {line, column};
}

FileDef ParseContentFile(std::string_view text, std::string file, std::string defaultName, const ParseEnvironment& env,
                         std::vector<ContentProblem>& problems) {
  // `readable` stays false on each early return below, which tells an unusable file from one that
  // merely has no objects.
  FileDef def;
  def.file = file;
  def.name = std::move(defaultName);
  Parser parser(file, env, problems);
  json doc;
  try {
    doc = json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    // nlohmann counts the offending byte from 1.
    auto [line, column] = LineColumn(text, e.byte > 0 ? e.byte - 1 : 0);
    std::string detail = e.what();
    // Cuts the library's own prefix, which ends in its position and ": ", because the message
    // already gives line and column.
    const size_t colon = detail.find(": ");
    if (colon != std::string::npos) detail = detail.substr(colon + 2);
    parser.Problem("", "malformed JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + detail);
    return def;
  } catch (const json::exception& e) {
    // A number beyond the range of a double ("1e400"): the library names it but not its place.
    std::string detail = e.what();
    // Here the prefix is just the bracketed exception id, so the cut is after "] ".
    const size_t bracket = detail.find("] ");
    if (bracket != std::string::npos) detail = detail.substr(bracket + 2);
    parser.Problem("", "malformed JSON: " + detail);
    return def;
  }
  if (!doc.is_object()) {
    parser.Problem("", "expected an object with \"objects\"");
    return def;
  }
  // From here on problems concern single parts, and the file counts as readable whatever they are.
  def.readable = true;
  for (auto& [key, value] : doc.items()) {
    if (key == "name") {
      if (!value.is_string()) parser.Problem("/name", "expected a string");
      else def.name = value.get<std::string>();
    } else if (key == "objects") {
      if (!value.is_array()) {
        parser.Problem("/objects", "expected an array of objects");
        continue;
      }
      for (size_t i = 0; i < value.size(); ++i) {
        ObjectDef o;
        if (parser.ReadObject(value[i], "/objects/" + std::to_string(i), o)) def.objects.push_back(std::move(o));
      }
    } else {
      parser.Problem(Join("", key), "unknown key \"" + key + "\" in file");
    }
  }
  return def;
}

// The object's own name wins, even an empty one; next comes the template root's, so the callback
// must be callable if a template is set; a plain unnamed object gets the fixed default.
std::string EffectiveName(const ObjectDef& def, const std::function<std::string(const std::string&)>& templateRootName) {
  if (def.name) return *def.name;
  if (!def.templatePath.empty()) return templateRootName(def.templatePath);
  return "GameObject";
}

}  // namespace gyre
