#include "platform/json_content.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/content_validate.h"
#include "platform/engine.h"
#include "platform/file_read.h"
#include "platform/log.h"

namespace gyre {

using nlohmann::json;

namespace {

constexpr std::string_view kTemplatePrefix = "Prefabs/";

bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

std::string LastSegment(std::string_view path) {
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string Describe(const ContentProblem& p) {
  return p.file + (p.path.empty() ? "" : " at " + p.path) + ": " + p.reason;
}

// Objects of one file (or one template instance), each under its parent's entry, and the
// references waiting for them. A reference names an object by its path of names from a root
// ("Panel/Button"); paths are compared only when a reference asks, never built for every object.
struct Scope {
  struct Pending {
    RefRequest request;
    // Where the reference was read, for the log line should it dangle: the file label (alive
    // until the scope is resolved) and the field.
    const std::string* file;
    const FieldDef* field;
    std::string Where() const { return *file + " at " + field->jsonPath; }
  };
  struct Entry {
    int parent;  // index of the parent's entry; -1 at a root
    GameObject* object;
  };
  std::vector<Entry> objects;
  std::vector<Pending> refs;

  /// Adds `g` under entry `parent` (-1: a root); returns its entry.
  int Add(int parent, GameObject* g) {
    Unindex();
    objects.push_back({parent, g});
    return static_cast<int>(objects.size()) - 1;
  }
  /// Adds the objects of `inner` (a template instance's), its roots under entry `parent`;
  /// returns the entry of its first object.
  int Adopt(const Scope& inner, int parent) {
    Unindex();
    const int base = static_cast<int>(objects.size());
    for (const Entry& e : inner.objects) objects.push_back({e.parent < 0 ? parent : e.parent + base, e.object});
    return base;
  }
  /// The first object, in file order, whose path is `path`.
  GameObject* Find(std::string_view path) {
    // Indexed on the first look-up by the last name of the path: most template instances hold
    // no reference to resolve. Objects keep their names while a scope lives.
    if (!indexed) {
      // Walked from the back, so that each name's chain runs in file order.
      nextSameName.assign(objects.size(), -1);
      for (size_t i = objects.size(); i-- > 0;) {
        auto [it, added] = firstByName.try_emplace(LastName(objects[i].object->name()), static_cast<int>(i));
        if (!added) {
          nextSameName[i] = it->second;
          it->second = static_cast<int>(i);
        }
      }
      indexed = true;
    }
    auto it = firstByName.find(LastName(path));
    if (it == firstByName.end()) return nullptr;
    for (int i = it->second; i >= 0; i = nextSameName[static_cast<size_t>(i)])
      if (PathIs(i, path)) return objects[static_cast<size_t>(i)].object;
    return nullptr;
  }

 private:
  static std::string_view LastName(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
  }
  // Whether the names from the root down to entry `i`, joined by "/", spell `path`.
  bool PathIs(int i, std::string_view path) const {
    for (;;) {
      const Entry& e = objects[static_cast<size_t>(i)];
      const std::string& name = e.object->name();
      if (!path.ends_with(name)) return false;
      path.remove_suffix(name.size());
      if (e.parent < 0) return path.empty();
      if (!path.ends_with('/')) return false;
      path.remove_suffix(1);
      i = e.parent;
    }
  }
  void Unindex() {
    if (!indexed) return;
    firstByName.clear();
    indexed = false;
  }
  std::unordered_map<std::string_view, int> firstByName;  // per last name: its first entry
  std::vector<int> nextSameName;  // per entry: the next entry of the same last name, or -1
  bool indexed = false;
};

// Queues the references a field asks for, skipping those the check already found dangling.
class BuildContext final : public FieldContext {
 public:
  BuildContext(Scope& scope, const FieldDef& field, const std::string& file, JsonContentLibrary& library,
               const ComponentRegistry& registry)
      : scope_(scope), field_(field), file_(file), library_(library), registry_(registry) {}
  void RequestRef(RefRequest r) override {
    const bool checked = next_ < field_.refs.size();
    const bool ok = !checked || field_.refs[next_].ok;
    ++next_;
    if (ok) scope_.refs.push_back({std::move(r), &file_, &field_});
  }
  const ComponentRegistry& registry() const override { return registry_; }
  bool HasTemplate(std::string_view path) const override { return library_.HasTemplate(path); }

 private:
  Scope& scope_;
  const FieldDef& field_;
  const std::string& file_;
  JsonContentLibrary& library_;
  const ComponentRegistry& registry_;
  size_t next_ = 0;
};

// Builds objects from definitions for one scene load or one instantiation.
class Builder {
 public:
  Builder(JsonContentLibrary& library, const ComponentRegistry& registry, Engine& engine)
      : library_(library), registry_(registry), engine_(engine) {}

  // Builds `def` under `parent`, its scope entry under `parentEntry` (-1: a root of the scope).
  GameObject* BuildObject(const ObjectDef& def, const std::string& file, Transform* parent, Scope& scope,
                          int parentEntry) {
    if (!def.templatePath.empty()) return BuildInstance(def, file, parent, scope, parentEntry);
    GameObject* g = engine_.CreateUnbuilt(def.name ? *def.name : std::string("GameObject"), parent);
    ApplyObjectKeys(def, *g);
    const int entry = scope.Add(parentEntry, g);
    AddComponents(def.components, *g, file, scope);
    for (const ObjectDef& child : def.children) BuildObject(child, file, &g->transform(), scope, entry);
    return g;
  }

  // A template instance: the template's objects (its own references resolved among them), then
  // this definition's keys, extra components, "set" overrides and extra children.
  GameObject* BuildInstance(const ObjectDef& def, const std::string& file, Transform* parent, Scope& scope,
                            int parentEntry) {
    const std::string& tpath = def.templatePath;
    if (std::find(building_.begin(), building_.end(), tpath) != building_.end()) {
      Log::Error("Template " + tpath + " nests itself (" + file + " at " + def.jsonPath + ")");
      return nullptr;
    }
    const FileDef* t = library_.Template(tpath);
    if (!t || t->objects.size() != 1) {
      Log::Error("Template not found: " + tpath + " (" + file + " at " + def.jsonPath + ")");
      return nullptr;
    }
    building_.push_back(tpath);
    Scope inner;
    GameObject* root = BuildObject(t->objects[0], t->file, parent, inner, -1);
    if (root) Resolve(inner);
    building_.pop_back();
    if (!root) return nullptr;

    root->SetName(def.name ? *def.name : library_.TemplateRootName(tpath));
    root->SetTemplatePath(tpath);
    // The template's objects, its root under this definition's name.
    const int entry = scope.Adopt(inner, parentEntry);
    ApplyObjectKeys(def, *root);
    AddComponents(def.components, *root, file, scope);
    for (const OverrideDef& o : def.overrides) {
      const ComponentTypeInfo& type = *o.type;
      Component* target = nullptr;
      for (auto& c : root->components())
        if (type.isInstance(*c)) {
          target = c.get();
          break;
        }
      if (!target) {
        Log::Error("Template " + tpath + " has no component " + o.typeName + " on its root (" + file + " at " +
                   o.jsonPath + ")");
        continue;
      }
      SetFields(*target, type, o.fields, file, scope);
    }
    for (const ObjectDef& child : def.children) BuildObject(child, file, &root->transform(), scope, entry);
    return root;
  }

  void Resolve(Scope& scope) {
    for (auto& p : scope.refs) {
      const RefRequest& r = p.request;
      GameObject* g = scope.Find(r.path);
      if (!g) {
        Log::Error("Dangling reference " + r.path + " (" + p.Where() + ")");
        continue;
      }
      if (r.wantsObject) {
        r.assign(*g, nullptr);
        continue;
      }
      // A named type matches its own components and those of derived types.
      const ComponentTypeInfo* named = r.component.empty() ? nullptr : registry_.Find(r.component);
      Component* found = nullptr;
      for (auto& c : g->components()) {
        if (!r.component.empty() && !(named && named->isInstance(*c))) continue;
        if (r.accepts(*c)) {
          found = c.get();
          break;
        }
      }
      if (!found) {
        Log::Error("Dangling reference " + r.path + (r.component.empty() ? "" : " component " + r.component) + " (" +
                   p.Where() + ")");
        continue;
      }
      r.assign(*g, found);
    }
    scope.refs.clear();
  }

 private:
  static void ApplyObjectKeys(const ObjectDef& def, GameObject& g) {
    if (def.tag) g.SetTag(*def.tag);
    if (def.layer) g.SetLayer(*def.layer);
    if (def.active) g.SetActive(*def.active);
    Transform& t = g.transform();
    if (def.position) t.SetLocalPosition(*def.position);
    if (def.z) t.SetZ(*def.z);
    if (def.rotation) t.SetLocalRotation(*def.rotation);
    if (def.scale) t.SetLocalScale(*def.scale);
  }

  void AddComponents(const std::vector<ComponentDef>& defs, GameObject& g, const std::string& file, Scope& scope) {
    if (defs.empty()) return;
    g.ReserveComponents(g.components().size() + defs.size());
    for (const ComponentDef& d : defs) {
      std::unique_ptr<Component> made = d.type->create();
      made->SetEnabled(d.enabled);
      made->SetTypeName(d.typeName);
      Component* c = g.AddComponent(std::move(made));
      SetFields(*c, *d.type, d.fields, file, scope);
    }
  }

  void SetFields(Component& c, const ComponentTypeInfo& type, const std::vector<FieldDef>& fields,
                 const std::string& file, Scope& scope) {
    for (const FieldDef& f : fields) {
      if (!f.valid) continue;  // Reported when the file was read; the field keeps its default.
      BuildContext ctx(scope, f, file, library_, registry_);
      std::string error;
      const size_t queued = scope.refs.size();
      if (!f.apply(c, f.value, ctx, error)) {
        // Requests of a failed read may point into a value that no longer exists.
        scope.refs.erase(scope.refs.begin() + static_cast<std::ptrdiff_t>(queued), scope.refs.end());
        Log::Error("Field " + f.name + " of " + type.name + " not set (" + file + " at " + f.jsonPath + "): " + error);
      }
    }
  }

  JsonContentLibrary& library_;
  const ComponentRegistry& registry_;
  Engine& engine_;
  std::vector<std::string> building_;
};

}  // namespace

// --- Files -----------------------------------------------------------------------------------

std::optional<std::string> DirectoryContentFiles::Read(const std::string& relPath, std::string& error) const {
  namespace fs = std::filesystem;
  const fs::path file = root_ / relPath;
  std::error_code ec;
  // Where the file really is, links resolved: content comes from the content folder only.
  const fs::path real = fs::weakly_canonical(file, ec);
  const fs::path realRoot = ec ? fs::path() : fs::weakly_canonical(root_, ec);
  if (!ec) {
    const auto [rootEnd, _] = std::mismatch(realRoot.begin(), realRoot.end(), real.begin(), real.end());
    if (rootEnd != realRoot.end()) {
      error = "refused: outside the content folder (a link to " + real.string() + ")";
      return std::nullopt;
    }
  }
  return ReadRegularFile(file, kMaxContentFileBytes, error);
}

std::vector<std::string> DirectoryContentFiles::List(const std::string& folder) const {
  std::vector<std::string> out;
  std::error_code ec;
  const auto base = root_ / folder;
  if (!std::filesystem::is_directory(base, ec)) return out;
  for (auto it = std::filesystem::recursive_directory_iterator(base, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == ".json")
      // Lexically: a linked file is listed under its own name (reading it checks where it leads).
      out.push_back(it->path().lexically_relative(root_).generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::optional<std::string> MemoryContentFiles::Read(const std::string& relPath, std::string& error) const {
  auto it = files_.find(relPath);
  if (it == files_.end()) {
    error = "no such file";
    return std::nullopt;
  }
  return it->second;
}

std::vector<std::string> MemoryContentFiles::List(const std::string& folder) const {
  std::vector<std::string> out;
  const std::string prefix = folder + "/";
  for (auto& [path, _] : files_)
    if (path.compare(0, prefix.size(), prefix) == 0 && EndsWith(path, ".json")) out.push_back(path);
  return out;
}

// --- Paths -----------------------------------------------------------------------------------

std::optional<std::string> TemplateFileFor(std::string_view path) {
  if (path.substr(0, kTemplatePrefix.size()) != kTemplatePrefix) return std::nullopt;
  std::string_view rest = path.substr(kTemplatePrefix.size());
  if (rest.empty()) return std::nullopt;
  size_t start = 0;
  while (start <= rest.size()) {
    size_t end = rest.find('/', start);
    if (end == std::string_view::npos) end = rest.size();
    std::string_view seg = rest.substr(start, end - start);
    if (seg.empty() || seg[0] == '.' || seg.find('\\') != std::string_view::npos ||
        seg.find('\0') != std::string_view::npos)
      return std::nullopt;
    start = end + 1;
  }
  return "prefabs/" + std::string(rest) + ".json";
}

bool IsPlainSceneName(std::string_view name) {
  return !name.empty() && name[0] != '.' && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// --- Library ---------------------------------------------------------------------------------

JsonContentLibrary::JsonContentLibrary(std::unique_ptr<ContentFiles> files, const ComponentRegistry& registry,
                                       bool logProblems)
    : files_(std::move(files)), registry_(registry), logProblems_(logProblems) {
  for (const std::string& rel : files_->List("scenes")) {
    std::string name = rel.substr(std::string("scenes/").size());
    name.resize(name.size() - std::string(".json").size());
    if (IsPlainSceneName(name)) sceneFiles_.insert(name);
  }
  for (const std::string& rel : files_->List("prefabs")) {
    std::string path = std::string(kTemplatePrefix) + rel.substr(std::string("prefabs/").size());
    path.resize(path.size() - std::string(".json").size());
    if (TemplateFileFor(path)) templatePaths_.insert(path);
  }
  ReadIndex();
}

JsonContentLibrary::~JsonContentLibrary() = default;

void JsonContentLibrary::Report(std::vector<ContentProblem> found) {
  for (ContentProblem& p : found) {
    if (logProblems_) Log::Error("Content problem in " + Describe(p));
    problems_.push_back(std::move(p));
  }
}

void JsonContentLibrary::ReadIndex() {
  const std::string label = IndexLabel();
  std::vector<ContentProblem> found;
  std::string error;
  std::optional<std::string> text = files_->Read("index.json", error);
  if (!text) {
    Report({{label, "", "cannot read the content index: " + error}});
    return;
  }
  json doc;
  try {
    doc = json::parse(*text);
  } catch (const json::parse_error& e) {
    auto [line, column] = LineColumn(*text, e.byte > 0 ? e.byte - 1 : 0);
    Report({{label, "", "malformed JSON at line " + std::to_string(line) + ", column " + std::to_string(column)}});
    return;
  } catch (const json::exception&) {
    Report({{label, "", "malformed JSON: a number out of range"}});
    return;
  }
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
    Report({{label, doc.is_object() && doc.contains("scenes") ? "/scenes" : "", "expected {\"scenes\": [names]}"}});
    return;
  }
  const json& scenes = doc["scenes"];
  for (size_t i = 0; i < scenes.size(); ++i) {
    const std::string at = "/scenes/" + std::to_string(i);
    if (!scenes[i].is_string() || !IsPlainSceneName(scenes[i].get<std::string>())) {
      found.push_back({label, at, "expected a scene name"});
      continue;
    }
    std::string name = scenes[i].get<std::string>();
    if (std::find(sceneNames_.begin(), sceneNames_.end(), name) != sceneNames_.end()) {
      found.push_back({label, at, "scene " + name + " is listed twice"});
      continue;
    }
    if (!sceneFiles_.count(name))
      found.push_back({label, at, "scene " + name + " has no file " + files_->Label("scenes/" + name + ".json")});
    sceneNames_.push_back(std::move(name));
  }
  for (auto& [key, value] : doc.items()) {
    if (key == "scenes") continue;
    if (key == "chunks") {
      // What each chunk template holds and why it sits in its pools; checked against the templates.
      if (value.is_object()) chunkIndex_ = value;
      else found.push_back({label, "/chunks", "expected {\"number\": {\"mechanics\": [...], \"reason\": text}}"});
      continue;
    }
    found.push_back({label, "/" + key, "unknown key \"" + key + "\" in index"});
  }
  Report(std::move(found));
}

bool JsonContentLibrary::HasScene(std::string_view name) const {
  return sceneFiles_.count(name) > 0 && std::find(sceneNames_.begin(), sceneNames_.end(), name) != sceneNames_.end();
}

const FileDef* JsonContentLibrary::Load(std::map<std::string, std::unique_ptr<FileDef>, std::less<>>& cache,
                                        const std::string& key, const std::string& relPath,
                                        const std::string& defaultName, bool isTemplate) {
  if (auto it = cache.find(key); it != cache.end()) return it->second.get();
  if (loading_.count(key)) return nullptr;  // A template nesting itself; its checker reports it.
  std::string error;
  std::optional<std::string> text = files_->Read(relPath, error);
  const std::string label = files_->Label(relPath);
  if (!text) {
    Report({{label, "", error.rfind("refused", 0) == 0 ? error : "cannot read file: " + error}});
    auto empty = std::make_unique<FileDef>();
    empty->file = label;
    empty->name = defaultName;
    return cache.emplace(key, std::move(empty)).first->second.get();
  }
  loading_.insert(key);
  std::vector<ContentProblem> found;
  ParseEnvironment env{&registry_, [this](std::string_view p) { return HasTemplate(p); }};
  auto def = std::make_unique<FileDef>(ParseContentFile(*text, label, defaultName, env, found));
  if (isTemplate && def->readable && def->objects.size() != 1)
    found.push_back({label, "/objects", "a template holds exactly one object, found " + std::to_string(def->objects.size())});
  CheckFileReferences(*def, *this, found);
  loading_.erase(key);
  Report(std::move(found));
  return cache.emplace(key, std::move(def)).first->second.get();
}

const FileDef* JsonContentLibrary::Scene(std::string_view name) {
  // A file read before needs no path work: only names with a file were ever read.
  if (auto it = scenes_.find(name); it != scenes_.end()) return it->second.get();
  if (!sceneFiles_.count(name)) return nullptr;
  const std::string n(name);
  return Load(scenes_, n, "scenes/" + n + ".json", n, false);
}

const FileDef* JsonContentLibrary::Template(std::string_view path) {
  // Asked for every instance a level builds; only listed templates were ever read.
  if (auto it = templates_.find(path); it != templates_.end()) return it->second.get();
  if (!HasTemplate(path)) return nullptr;
  const std::string p(path);
  return Load(templates_, p, *TemplateFileFor(p), LastSegment(p), true);
}

std::string JsonContentLibrary::TemplateRootName(const std::string& path) {
  const FileDef* t = Template(path);
  if (!t) return LastSegment(path);
  if (t->objects.size() == 1 && t->objects[0].name) return *t->objects[0].name;
  return t->name;
}

std::vector<std::string> JsonContentLibrary::TemplatesIn(std::string_view folder) {
  std::vector<std::string> out;
  const std::string prefix = std::string(folder) + "/";
  for (const std::string& path : templatePaths_)
    if (path.compare(0, prefix.size(), prefix) == 0) out.push_back(path);
  return out;
}

namespace {

// Field reads without objects to point at: every reference stays empty.
class DetachedContext final : public FieldContext {
 public:
  DetachedContext(const ComponentRegistry& registry, const JsonContentLibrary& library)
      : registry_(registry), library_(library) {}
  void RequestRef(RefRequest) override {}
  const ComponentRegistry& registry() const override { return registry_; }
  bool HasTemplate(std::string_view path) const override { return library_.HasTemplate(path); }

 private:
  const ComponentRegistry& registry_;
  const JsonContentLibrary& library_;
};

void SetDetached(Component& into, const std::vector<FieldDef>& fields, FieldContext& ctx) {
  for (const FieldDef& f : fields) {
    if (!f.valid) continue;  // reported when the file was read
    std::string error;
    (void)f.apply(into, f.value, ctx, error);
  }
}

}  // namespace

bool JsonContentLibrary::ReadTemplateRootFields(std::string_view path, std::string_view typeName, Component& into) {
  const ComponentTypeInfo* type = registry_.Find(typeName);
  const FileDef* t = Template(path);
  if (!type || !t || t->objects.size() != 1) return false;
  const ObjectDef& root = t->objects[0];
  // An instance of another template takes that template's values first, then its own.
  bool found = !root.templatePath.empty() && root.templatePath != path &&
               ReadTemplateRootFields(root.templatePath, typeName, into);
  DetachedContext ctx(registry_, *this);
  for (const ComponentDef& c : root.components)
    if (c.typeName == typeName) {
      SetDetached(into, c.fields, ctx);
      found = true;
      break;
    }
  for (const OverrideDef& o : root.overrides)
    if (found && o.typeName == typeName) SetDetached(into, o.fields, ctx);
  return found;
}

bool JsonContentLibrary::BuildScene(Engine& engine, std::string_view name) {
  const FileDef* def = Scene(name);
  if (!def || !def->readable) {
    Log::Error("Scene not loaded: " + std::string(name));
    return false;
  }
  Builder builder(*this, registry_, engine);
  Scope scope;
  std::vector<GameObject*> roots;
  for (const ObjectDef& o : def->objects)
    if (GameObject* g = builder.BuildObject(o, def->file, nullptr, scope, -1)) roots.push_back(g);
  builder.Resolve(scope);
  for (GameObject* g : roots) engine.Build(g);
  return true;
}

GameObject* JsonContentLibrary::InstantiateTemplate(Engine& engine, std::string_view path, Vec2 position,
                                                    float rotation, Transform* parent) {
  ObjectDef def;
  def.templatePath = std::string(path);
  Builder builder(*this, registry_, engine);
  Scope scope;
  const std::string file = "Instantiate";
  GameObject* root = builder.BuildInstance(def, file, parent, scope, -1);
  if (!root) return nullptr;
  builder.Resolve(scope);
  root->SetName(TemplateRootName(def.templatePath) + "(Clone)");
  root->transform().SetPosition(position);
  root->transform().SetRotation(rotation);
  engine.Build(root);
  return root;
}

}  // namespace gyre
