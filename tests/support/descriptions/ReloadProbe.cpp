#include "tests/support/descriptions/ReloadProbe.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Streaming.h"
#include "platform/forms/ActionList.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "platform/rtl/Streams.h"
#include "tests/support/descriptions/PublishedValues.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <map>
#include <sstream>
#include <string_view>
#include <variant>

namespace {

const char* const kProbeName = "Probe1";
const char* const kDescription = "(description)";
const char* const kRewritten = "(description written again)";

enum class THostKind { Root, Form, Chart, Series, Menu, Actions };

const char* HostName(THostKind kind) {
    switch (kind) {
    case THostKind::Root:
        return "the root";
    case THostKind::Form:
        return "on a form";
    case THostKind::Chart:
        return "on a chart";
    case THostKind::Series:
        return "on a line series";
    case THostKind::Menu:
        return "in a main menu";
    case THostKind::Actions:
        return "in an action list";
    }
    return "";
}

// The chart's classes are named: the probe makes its hosts from the class registry, as a
// description does, and leaves the chart's headers (whose names clash with the menus') alone.
bool DerivesFrom(TClass cls, std::string_view baseName) {
    for (; cls != nullptr; cls = cls->ClassParent())
        if (cls->ClassName() == baseName)
            return true;
    return false;
}

TComponent* MakeNamed(std::string_view className, TComponent* owner, const std::string& name) {
    TComponent* component = FindClass(className)->CreateComponent(owner);
    component->SetName(name);
    return component;
}

THostKind HostKindOf(TClass cls) {
    if (cls->InheritsFrom(TCustomForm::StaticClass()))
        return THostKind::Root;
    if (DerivesFrom(cls, "TCustomChartElement"))
        return THostKind::Chart;
    if (DerivesFrom(cls, "TPlotFunction"))
        return THostKind::Series;
    if (cls->InheritsFrom(TMenuItem::StaticClass()))
        return THostKind::Menu;
    if (cls->InheritsFrom(TContainedAction::StaticClass()))
        return THostKind::Actions;
    return THostKind::Form;
}

// The registered classes that a collection of the given item class gets one item of: the item
// class itself when a description can name it (or nothing more specific is registered), else
// each registered class derived from it (the image filters), in a list of the object itself
// only. A filter list nested deeper belongs to a picture (a chart's fonts, shapes and walls
// each have one), which the probe gives no graphic: filters of no image are no value, and a
// font's picture without a graphic is not stored at all.
std::vector<TClass> ItemClassesFor(TClass itemClass, int depth) {
    std::vector<TClass> derived;
    for (TClass cls : RegisteredClasses())
        if (cls != itemClass && cls->InheritsFrom(itemClass) &&
            cls->Construct() == TMetaClass::TConstruct::CollectionItem)
            derived.push_back(cls);
    if (GetClass(itemClass->ClassName()) == itemClass || derived.empty())
        return {itemClass};
    if (depth > 0)
        return {};
    return derived;
}

// Puts items (see ItemClassesFor) into every empty collection the object owns, and into those
// its items own in turn, beneath read-only properties too.
void FillCollections(TObject* object, int depth) {
    if (object == nullptr || depth > 8)
        return;
    for (const TPropInfo* info : GetPropList(object->ClassType())) {
        if (info->Kind() != tkClass)
            continue;
        TObject* held = nullptr;
        try {
            const TPropValue value = info->Get(object);
            if (const auto* p = std::get_if<TObject*>(&value))
                held = *p;
        } catch (const std::exception&) {
            continue;
        }
        if (held == nullptr || held == object || dynamic_cast<TComponent*>(held) != nullptr)
            continue;
        if (auto* collection = dynamic_cast<TCollection*>(held)) {
            if (collection->Count() == 0 && collection->ItemClass() != nullptr)
                for (TClass itemClass : ItemClassesFor(collection->ItemClass(), depth))
                    itemClass->CreateItem(collection);
            for (int i = 0; i < collection->Count(); ++i)
                FillCollections(collection->Items(i), depth + 1);
        }
        FillCollections(held, depth + 1);
    }
}

// A root holding one instance of the class where a description holds it.
class TProbeHost {
public:
    TProbeHost(TClass cls, THostKind kind, bool fillCollections) : cls_(cls), kind_(kind) {
        if (kind == THostKind::Root) {
            root_.reset(cls->CreateComponent(nullptr));
            root_->SetName(kProbeName);
            instance_ = root_.get();
        } else {
            root_ = FreshRoot();
            root_->SetName("Holder");
            TComponent* parent = MakeParent();
            instance_ = cls->CreateComponent(root_.get());
            instance_->SetName(kProbeName);
            if (instance_->HasParent()) {
                if (parent == nullptr)
                    throw EComponentError("no host for a component with a parent");
                instance_->SetParentComponent(parent);
            }
        }
        if (fillCollections)
            FillCollections(instance_, 0);
    }

    TComponent* Root() const { return root_.get(); }
    TComponent* Instance() const { return instance_; }

    // An empty root of the same class, to read a description into.
    TFreeingPtr<TComponent> FreshRoot() const {
        if (kind_ == THostKind::Root)
            return TFreeingPtr<TComponent>(cls_->CreateComponent(nullptr));
        return TFreeingPtr<TComponent>(new TForm(nullptr));
    }

    TComponent* InstanceIn(TComponent* root) const {
        return kind_ == THostKind::Root ? root : root->FindComponent(kProbeName);
    }

private:
    TComponent* MakeParent() {
        auto* form = static_cast<TForm*>(root_.get());
        switch (kind_) {
        case THostKind::Form:
            return form;
        case THostKind::Chart:
        case THostKind::Series: {
            TComponent* chart = MakeNamed("TChart", form, "Chart1");
            chart->SetParentComponent(form);
            if (kind_ == THostKind::Chart)
                return chart;
            TComponent* series = MakeNamed("TLineSeries", form, "Series1");
            series->SetParentComponent(chart);
            return series;
        }
        case THostKind::Menu: {
            return MakeNamed("TMainMenu", form, "Menu1");
        }
        case THostKind::Actions: {
            return MakeNamed("TActionList", form, "Actions1");
        }
        case THostKind::Root:
            break;
        }
        return nullptr;
    }

    TClass cls_;
    THostKind kind_;
    TFreeingPtr<TComponent> root_;
    TComponent* instance_ = nullptr;
};

bool Settable(const TValueLeaf& leaf) {
    if (!leaf.Writable)
        return false;
    // Renaming the component itself would only lose it from the copy.
    return !(dynamic_cast<TComponent*>(leaf.Holder) != nullptr && leaf.Info->Name() == "Name");
}

const TValueLeaf* FindLeaf(const TPublishedWalk& walk, const std::string& path) {
    for (const TValueLeaf& leaf : walk.Leaves)
        if (leaf.Path == path)
            return &leaf;
    return nullptr;
}

std::string WriteDescription(TComponent* root) {
    TMemoryStream stream;
    WriteComponentToStream(stream, root);
    const auto& bytes = stream.Bytes();
    return std::string(bytes.begin(), bytes.end());
}

// What a round trip reads back: a fresh root to read into, and the values of the copy.
struct TReadBack {
    std::function<TFreeingPtr<TComponent>()> FreshRoot;
    // Raises when the copy lacks what was written.
    std::function<TValueSnapshot(TComponent* copy)> Values;
};

TReadBack ReadBackOf(const TProbeHost& host) {
    return {[&host] { return host.FreshRoot(); },
            [&host](TComponent* copy) {
                TComponent* instance = host.InstanceIn(copy);
                if (instance == nullptr)
                    throw EComponentError("read without the probed component");
                return WalkPublished(instance).Values;
            }};
}

// Whether a value "Name:Path" belongs to a component the other side does not have at all: the
// component's own entry tells that once, not each of its values.
bool OfComponentLacking(const std::string& key, const TValueSnapshot& other) {
    const size_t colon = key.find(':');
    if (colon == std::string::npos)
        return false;
    const auto it = other.lower_bound(key.substr(0, colon + 1));
    return it == other.end() || it->first.compare(0, colon + 1, key, 0, colon + 1) != 0;
}

// Where the differences of one class go: those a storage rule explains are counted, one the
// object as made showed already is not listed again for each value set afterwards, and past
// kListedDifferences they are only counted.
class TDifferenceLog {
public:
    static constexpr size_t kListedDifferences = 2000;

    TDifferenceLog(TClass cls, TReloadRun& run, const TDropRule& dropped)
        : cls_(cls), run_(run), dropped_(dropped) {}

    TReloadRun& Run() { return run_; }

    void Add(TReloadDifference difference, const TValueSnapshot& held) {
        if (dropped_ && dropped_(cls_, difference, held)) {
            ++run_.Dropped;
            return;
        }
        std::vector<std::string> key{difference.Form, difference.Path, difference.Expected,
                                     difference.Actual};
        if (difference.SetPath.empty())
            asMade_.insert(key);
        else if (asMade_.count(key) != 0)
            return;
        if (run_.Differences.size() < kListedDifferences)
            run_.Differences.push_back(std::move(difference));
        else
            ++run_.Unlisted;
    }

private:
    TClass cls_;
    TReloadRun& run_;
    const TDropRule& dropped_;
    std::set<std::vector<std::string>> asMade_;
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The first line of a description that the other lacks or holds otherwise, and the line the
// other holds in its place ("<end>" past its last).
std::pair<std::string, std::string> FirstLineDiffering(const std::string& first,
                                                       const std::string& second) {
    const std::vector<std::string> a = Lines(first);
    const std::vector<std::string> b = Lines(second);
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string left = i < a.size() ? a[i] : "<end>";
        const std::string right = i < b.size() ? b[i] : "<end>";
        if (left != right)
            return {"line " + std::to_string(i + 1) + ": " + left, right};
    }
    return {"", ""};
}

class TRoundTrip {
public:
    TRoundTrip(TDifferenceLog& log, TReadBack readBack, bool compareRewritten = false)
        : log_(log), readBack_(std::move(readBack)), compareRewritten_(compareRewritten) {}

    // Writes the root, reads it back in both forms and compares every value read with those
    // held.
    bool Run(TComponent* root, const TValueSnapshot& held, const std::string& setPath,
             const std::string& setValue) {
        setPath_ = setPath;
        setValue_ = setValue;
        held_ = &held;
        std::string binary;
        std::string text;
        try {
            binary = WriteDescription(root);
            text = ObjectBinaryToText(binary);
        } catch (const std::exception& error) {
            Differ("binary", kDescription, "", std::string("not written: ") + error.what());
            return false;
        }
        ReadBack(held, "text", text, binary);
        ReadBack(held, "binary", binary, binary);
        return true;
    }

private:
    void ReadBack(const TValueSnapshot& held, const std::string& form, const std::string& bytes,
                  const std::string& written) {
        ++log_.Run().RoundTrips;
        TFreeingPtr<TComponent> copy = readBack_.FreshRoot();
        TValueSnapshot read;
        try {
            ReadComponentDescription(bytes, copy.get());
            read = readBack_.Values(copy.get());
            if (compareRewritten_) {
                const std::string again = WriteDescription(copy.get());
                if (again != written) {
                    const auto [line, was] =
                        FirstLineDiffering(ObjectBinaryToText(written), ObjectBinaryToText(again));
                    Differ(form, kRewritten, line, was);
                }
            }
        } catch (const std::exception& error) {
            Differ(form, kDescription, "", std::string("not read: ") + error.what());
            return;
        }
        auto h = held.begin();
        auto r = read.begin();
        while (h != held.end() || r != read.end()) {
            if (r == read.end() || (h != held.end() && h->first < r->first)) {
                if (!OfComponentLacking(h->first, read))
                    Differ(form, h->first, h->second, "<absent>");
                ++h;
            } else if (h == held.end() || r->first < h->first) {
                if (!OfComponentLacking(r->first, held))
                    Differ(form, r->first, "<absent>", r->second);
                ++r;
            } else {
                if (h->second != r->second)
                    Differ(form, h->first, h->second, r->second);
                ++h;
                ++r;
            }
        }
    }

    void Differ(const std::string& form, const std::string& path, const std::string& expected,
                const std::string& actual) {
        log_.Add({form, setPath_, setValue_, path, expected, actual}, *held_);
    }

    TDifferenceLog& log_;
    TReadBack readBack_;
    bool compareRewritten_;
    const TValueSnapshot* held_ = nullptr;
    std::string setPath_;
    std::string setValue_;
};

// Every component a form owns, by name with its class, and every value of each under "Name:"
// (the form's own under its name; one without a name as "(TClass n)", the n-th unnamed one of
// its class). A description holds the components its root owns: those an embedded form owns
// (a page's controls) are its own description's business.
TValueSnapshot FormValues(TComponent* form) {
    TValueSnapshot values;
    for (auto& [path, value] : WalkPublished(form).Values)
        values[form->Name() + ":" + path] = value;
    std::map<std::string, int> unnamed;
    for (int i = 0; i < form->ComponentCount(); ++i) {
        TComponent* component = form->Components(i);
        const std::string name = component->Name().empty()
                                     ? "(" + component->ClassName() + " " +
                                           std::to_string(++unnamed[component->ClassName()]) + ")"
                                     : component->Name();
        values[name] = component->ClassName();
        for (auto& [path, value] : WalkPublished(component).Values)
            values[name + ":" + path] = value;
    }
    return values;
}

// Sets one value after another into a fresh instance and round-trips each.
void ProbeLeaf(TClass cls, THostKind kind, bool fillCollections, const std::string& path,
               TDifferenceLog& log) {
    TReloadRun& run = log.Run();
    TProbeHost host(cls, kind, fillCollections);
    TPublishedWalk walk = WalkPublished(host.Instance());
    const TValueLeaf* leaf = FindLeaf(walk, path);
    if (leaf == nullptr)
        return;
    const TPropValue made = leaf->Info->Get(leaf->Holder);
    std::vector<TPropValue> values = OtherValues(leaf->Info, made);
    TRoundTrip roundTrip(log, ReadBackOf(host));
    for (size_t i = 0; i < values.size(); ++i) {
        leaf = FindLeaf(walk, path);
        if (leaf == nullptr)
            return;
        ++run.ValuesSet;
        try {
            leaf->Info->Set(leaf->Holder, values[i]);
        } catch (const std::exception&) {
            ++run.Refused;
            // A number refused one step up is tried one step down.
            const TPropValue below = StepBelow(leaf->Info, made);
            if (i == 0 && !std::holds_alternative<std::monostate>(below) &&
                std::find(values.begin(), values.end(), below) == values.end())
                values.push_back(below);
            continue;
        }
        TPublishedWalk after = WalkPublished(host.Instance());
        if (after.Values == walk.Values) {
            ++run.Unchanged;
            continue;
        }
        walk = std::move(after);
        roundTrip.Run(host.Root(), walk.Values, path, walk.Values[path]);
    }
}

std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::string Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return out;
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        fields.push_back(Unescape(line.substr(start, tab - start)));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

} // namespace

std::string ReloadHostOf(TClass cls) {
    return HostName(HostKindOf(cls));
}

TReloadRun ProbeSaveReload(TClass cls, const TDropRule& dropped) {
    TReloadRun run;
    run.ClassName = cls->ClassName();
    const THostKind kind = HostKindOf(cls);
    run.Host = HostName(kind);
    std::vector<std::string> paths;
    TDifferenceLog log(cls, run, dropped);
    // With an item in each collection first; when that cannot even be written, the values are
    // tried with the collections as made, so that one unwritable item hides nothing else.
    bool fillCollections = true;
    try {
        for (;;) {
            TProbeHost host(cls, kind, fillCollections);
            const TPublishedWalk made = WalkPublished(host.Instance());
            const bool written =
                TRoundTrip(log, ReadBackOf(host)).Run(host.Root(), made.Values, "", "");
            if (!written && fillCollections) {
                fillCollections = false;
                continue;
            }
            run.Leaves = static_cast<int>(made.Leaves.size());
            run.Classes = made.Classes;
            for (const TValueLeaf& leaf : made.Leaves)
                if (Settable(leaf))
                    paths.push_back(leaf.Path);
            break;
        }
    } catch (const std::exception& error) {
        run.Errors.push_back(std::string("not made: ") + error.what());
        return run;
    }
    for (const std::string& path : paths) {
        try {
            ProbeLeaf(cls, kind, fillCollections, path, log);
        } catch (const std::exception& error) {
            run.Errors.push_back(path + ": " + error.what());
        }
    }
    return run;
}

TReloadRun ProbeWholeForm(TClass cls, const TDropRule& dropped) {
    TReloadRun run;
    run.ClassName = cls->ClassName();
    run.Host = "read from its own description";
    TFreeingPtr<TComponent> form;
    TValueSnapshot held;
    try {
        form.reset(cls->CreateComponent(nullptr));
        static_cast<TCustomForm*>(form.get())->AfterConstruction();
        held = FormValues(form.get());
    } catch (const std::exception& error) {
        run.Errors.push_back(std::string("not made: ") + error.what());
        return run;
    }
    run.Leaves = static_cast<int>(held.size());
    TReadBack bare{[cls] { return TFreeingPtr<TComponent>(cls->CreateComponent(nullptr)); },
                   [](TComponent* copy) { return FormValues(copy); }};
    TDifferenceLog log(cls, run, dropped);
    TRoundTrip(log, bare).Run(form.get(), held, "", "");
    return run;
}

TReloadRun ProbeArrangement(const std::string& name,
                            const std::function<void(TComponent& form)>& arrange) {
    TReloadRun run;
    run.ClassName = name;
    run.Host = "arranged on a form";
    TFreeingPtr<TComponent> form(new TForm(nullptr));
    TValueSnapshot held;
    try {
        form->SetName("Holder");
        arrange(*form);
        held = FormValues(form.get());
    } catch (const std::exception& error) {
        run.Errors.push_back(std::string("not arranged: ") + error.what());
        return run;
    }
    run.Leaves = static_cast<int>(held.size());
    TReadBack bare{[] { return TFreeingPtr<TComponent>(new TForm(nullptr)); },
                   [](TComponent* copy) { return FormValues(copy); }};
    const TDropRule none;
    TDifferenceLog log(nullptr, run, none);
    TRoundTrip(log, bare, true).Run(form.get(), held, "", "");
    return run;
}

std::set<std::string> ClassesHeldBy(TClass cls) {
    TProbeHost host(cls, HostKindOf(cls), true);
    return WalkPublished(host.Instance()).Classes;
}

std::string SerializeRun(const TReloadRun& run) {
    std::ostringstream out;
    out << "R\t" << Escape(run.ClassName) << '\t' << Escape(run.Host) << '\t' << run.Leaves << '\t'
        << run.ValuesSet << '\t' << run.Refused << '\t' << run.Unchanged << '\t' << run.RoundTrips
        << '\t' << run.Dropped << '\t' << run.Unlisted << '\n';
    for (const TReloadDifference& d : run.Differences)
        out << "D\t" << Escape(d.Form) << '\t' << Escape(d.SetPath) << '\t' << Escape(d.SetValue)
            << '\t' << Escape(d.Path) << '\t' << Escape(d.Expected) << '\t' << Escape(d.Actual)
            << '\n';
    for (const std::string& error : run.Errors)
        out << "E\t" << Escape(error) << '\n';
    for (const std::string& cls : run.Classes)
        out << "K\t" << Escape(cls) << '\n';
    return out.str();
}

TReloadRun DeserializeRun(const std::string& text) {
    TReloadRun run;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const std::vector<std::string> f = Fields(line);
        if (f[0] == "R" && f.size() == 10) {
            run.ClassName = f[1];
            run.Host = f[2];
            run.Leaves = std::stoi(f[3]);
            run.ValuesSet = std::stoi(f[4]);
            run.Refused = std::stoi(f[5]);
            run.Unchanged = std::stoi(f[6]);
            run.RoundTrips = std::stoi(f[7]);
            run.Dropped = std::stoi(f[8]);
            run.Unlisted = std::stoi(f[9]);
        } else if (f[0] == "D" && f.size() == 7) {
            run.Differences.push_back({f[1], f[2], f[3], f[4], f[5], f[6]});
        } else if (f[0] == "E" && f.size() == 2) {
            run.Errors.push_back(f[1]);
        } else if (f[0] == "K" && f.size() == 2) {
            run.Classes.insert(f[1]);
        } else {
            run.Errors.push_back("unreadable record: " + line);
        }
    }
    return run;
}
