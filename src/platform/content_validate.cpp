/*
 * Checks the object references of content files and reports on a whole library. For one file, the
 * checker expands template instances into a tree of nodes, indexes the nodes by path, then
 * resolves each reference against that index, marking failures and adding a problem for each.
 * ValidateContent loads every scene and template before it collects the library's problems, and
 * the two report functions turn the result into JSON or text.
 */
#include "platform/content_validate.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/json_content.h"

namespace gyre {

namespace {

// An object of a file with every template instance expanded, as the builder will create it.
struct Node {
  std::string name;
  // Points into the file definitions, which must outlive the node and keep their component lists
  // unchanged.
  std::vector<const ComponentDef*> components;
  std::vector<Node> children;
};

// Checks one file. Problems are appended to the caller's list, and the definition is modified: a
// reference that fails gets its ok flag cleared.
class ReferenceChecker {
 public:
  ReferenceChecker(FileDef& def, JsonContentLibrary& library, std::vector<ContentProblem>& problems)
      : def_(def), library_(library), problems_(problems) {}

  void Run() {
    // All roots are expanded before any is flattened, because the path index holds pointers to
    // these nodes and a growing vector would move them. The vector must also live until the last
    // check.
    std::vector<Node> roots;
    for (const ObjectDef& o : def_.objects) roots.push_back(Expand(o, true));
    for (const Node& n : roots) Flatten(n, "");
    for (ObjectDef& o : def_.objects) CheckObject(o);
  }

 private:
  // `own`: the object is written in this file (problems of nested templates are their files').
  Node Expand(const ObjectDef& o, bool own) {
    Node n;
    auto namer = [this](const std::string& p) { return library_.TemplateRootName(p); };
    if (!o.templatePath.empty() && library_.HasTemplate(o.templatePath)) {
      const std::string& tp = o.templatePath;
      // The stack holds the templates being expanded. One that turns up inside itself gives null
      // here, which ends the recursion.
      const FileDef* t = std::find(stack_.begin(), stack_.end(), tp) == stack_.end() ? library_.Template(tp) : nullptr;
      if (!t) {
        if (own) problems_.push_back({def_.file, o.jsonPath + "/template", "template " + tp + " nests itself"});
      } else if (t->objects.size() == 1) {
        stack_.push_back(tp);
        // Takes over the template root's components and children. Passing false keeps problems
        // inside the template out of this file's report.
        n = Expand(t->objects[0], false);
        stack_.pop_back();
        for (const OverrideDef& ov : o.overrides) {
          const ComponentTypeInfo* named = library_.registry().Find(ov.typeName);
          // An override may name a base type: a root component of a derived type satisfies it too.
          const bool has = named && std::any_of(n.components.begin(), n.components.end(),
                                                [&](const ComponentDef* c) { return Is(*c, *named); });
          if (!has && own)
            problems_.push_back({def_.file, ov.jsonPath, "template " + tp + " has no component " + ov.typeName + " on its root"});
        }
      }
    }
    // Set after the expansion, which replaced the whole node, so the instance's name wins over the
    // template root's. The instance's own components and children are then added behind the
    // template's.
    n.name = EffectiveName(o, namer);
    for (const ComponentDef& c : o.components) n.components.push_back(&c);
    for (const ObjectDef& child : o.children) n.children.push_back(Expand(child, own));
    return n;
  }

  // Paths in creation order, as the builder registers them.
  void Flatten(const Node& n, const std::string& prefix) {
    // A child "Wheel" of the root "Car" is indexed as "Car/Wheel"; a root has no leading slash.
    const std::string path = prefix.empty() ? n.name : prefix + "/" + n.name;
    nodes_.emplace(path, &n);  // The first object of a path wins, as in file order.
    for (const Node& c : n.children) Flatten(c, path);
  }

  void CheckObject(ObjectDef& o) {
    for (ComponentDef& c : o.components)
      for (FieldDef& f : c.fields) CheckField(f);
    for (OverrideDef& ov : o.overrides)
      for (FieldDef& f : ov.fields) CheckField(f);
    for (ObjectDef& child : o.children) CheckObject(child);
  }

  void CheckField(FieldDef& f) {
    for (RefDef& r : f.refs) {
      std::string reason = Resolve(r);
      if (reason.empty()) continue;
      r.ok = false;
      problems_.push_back({def_.file, f.jsonPath, std::move(reason)});
    }
  }

  // Empty when the reference resolves, else why not.
  std::string Resolve(const RefDef& r) {
    // The path must match exactly. A reference to the object itself needs nothing more; otherwise
    // one component has to match the named type, if there is one, and be accepted by the field.
    auto it = nodes_.find(r.path);
    const Node* target = it == nodes_.end() ? nullptr : it->second;
    if (!target) return "dangling reference: no object " + r.path + " in this file";
    if (r.wantsObject) return "";
    const ComponentTypeInfo* type = r.component.empty() ? nullptr : library_.registry().Find(r.component);
    bool named = false;
    for (const ComponentDef* c : target->components) {
      // A named type that is not registered leaves type null, so every component is skipped and
      // the result is "has no component".
      if (!r.component.empty() && !(type && Is(*c, *type))) continue;
      // Remembers that the named type was found, which separates "does not fit the field" from
      // "has no component" below.
      named = true;
      // The field's test needs a live object, so a temporary component is created for it and
      // destroyed after the check.
      std::unique_ptr<Component> probe = c->type->create();
      if (r.accepts(*probe)) return "";
    }
    if (!r.component.empty())
      return named ? "reference to " + r.path + ": component " + r.component + " does not fit the field"
                   : "dangling reference: object " + r.path + " has no component " + r.component;
    return "dangling reference: object " + r.path + " has no component of the field's type";
  }

  // Whether components of `def` are instances of `type` (the same type or a derived one).
  static bool Is(const ComponentDef& def, const ComponentTypeInfo& type) {
    // The pointer comparison settles the equal case without creating an instance; a derived type
    // needs a temporary one to test.
    return def.type == &type || type.isInstance(*def.type->create());
  }

  FileDef& def_;
  JsonContentLibrary& library_;
  std::vector<ContentProblem>& problems_;
  std::vector<std::string> stack_;
  std::unordered_map<std::string, const Node*> nodes_;
};

}  // namespace

void CheckFileReferences(FileDef& def, JsonContentLibrary& library, std::vector<ContentProblem>& problems) {
  ReferenceChecker(def, library, problems).Run();
}

ValidationReport ValidateContent(JsonContentLibrary& library) {
  ValidationReport report;
  report.scenes = library.SceneNames();
  // Called only to make the library load the scene; the result is dropped. Problems must be read
  // after both loops to include what loading finds.
  for (const std::string& name : report.scenes) library.Scene(name);
  const std::vector<std::string> templates = library.TemplatePaths();
  for (const std::string& path : templates) library.Template(path);
  report.templates = templates.size();
  report.problems = library.Problems();
  report.ok = report.problems.empty();
  return report;
}

std::string ValidationReportJson(const ValidationReport& report) {
  nlohmann::ordered_json out;
  out["ok"] = report.ok;
  out["scenes"] = report.scenes;
  out["templates"] = report.templates;
  out["problems"] = nlohmann::ordered_json::array();
  for (const ContentProblem& p : report.problems)
    out["problems"].push_back({{"file", p.file}, {"path", p.path}, {"reason", p.reason}});
  // File names and quoted bytes may be any bytes; the report stays valid UTF-8.
  return out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string ValidationReportText(const ValidationReport& report) {
  std::string out;
  // One line per problem, with "/" standing for an empty path, then a summary such as "problems:
  // 2; 5 scenes, 12 templates".
  for (const ContentProblem& p : report.problems)
    out += p.file + " " + (p.path.empty() ? "/" : p.path) + ": " + p.reason + "\n";
  out += (report.ok ? "ok: " : "problems: " + std::to_string(report.problems.size()) + "; ") +
         std::to_string(report.scenes.size()) + " scenes, " + std::to_string(report.templates) + " templates\n";
  return out;
}

}  // namespace gyre
