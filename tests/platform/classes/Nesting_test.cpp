// Objects nested in a description under another component (series under their chart): owned by
// the root, joined to their parent through SetParentComponent, listed by the parent's
// GetChildren when written, and told Loaded in read order after the root.

#include "Fixtures.h"

#include "platform/classes/Streaming.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string>* loadLog = nullptr;

class TTestSeries;

class TTestChart : public TComponent {
    Q4_CLASS(TTestChart, TComponent)
    explicit TTestChart(TComponent* owner) : TComponent(owner) {}
    void GetChildren(const TGetChildProc& proc, TComponent*) override {
        for (TComponent* s : series)
            proc(s);
    }
    void Notification(TComponent* component, TOperation operation) override {
        TComponent::Notification(component, operation);
        if (operation == opRemove)
            std::erase(series, component);
    }
    void Loaded() override {
        TComponent::Loaded();
        loadLog->push_back("chart " + Name());
    }
    std::vector<TComponent*> series;
};

class TTestSeries : public TComponent {
    Q4_CLASS(TTestSeries, TComponent)
    explicit TTestSeries(TComponent* owner) : TComponent(owner) {}
    static void DeclareProperties(TPropertyList& p) { p.Add("Title", &TTestSeries::title); }
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override { return chart; }
    void SetParentComponent(TComponent* parent) override {
        chart = dynamic_cast<TTestChart*>(parent);
        if (chart != nullptr)
            chart->series.push_back(this);
    }
    void Loaded() override {
        TComponent::Loaded();
        loadLog->push_back("series " + Name() + " in " + (chart ? chart->Name() : "none"));
    }
    TTestChart* chart = nullptr;
    std::string title;
};

// A chart that frees the objects nested in it when it goes (as a chart frees its tools), while
// the root owns them.
class TOwningChart : public TComponent {
    Q4_CLASS(TOwningChart, TComponent)
    explicit TOwningChart(TComponent* owner) : TComponent(owner) {}
    ~TOwningChart() override {
        while (!parts.empty()) {
            TComponent* last = parts.back();
            parts.pop_back();
            last->Free();
        }
    }
    void GetChildren(const TGetChildProc& proc, TComponent*) override {
        for (TComponent* p : parts)
            proc(p);
    }
    std::vector<TComponent*> parts;
};

class TOwnedPart : public TComponent {
    Q4_CLASS(TOwnedPart, TComponent)
    explicit TOwnedPart(TComponent* owner) : TComponent(owner) {}
    // Leaves its chart, whoever frees it.
    ~TOwnedPart() override {
        if (chart != nullptr)
            std::erase(chart->parts, this);
    }
    static void DeclareProperties(TPropertyList& p) { p.Add("Size", &TOwnedPart::size); }
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override { return chart; }
    void SetParentComponent(TComponent* parent) override {
        chart = dynamic_cast<TOwningChart*>(parent);
        if (chart != nullptr)
            chart->parts.push_back(this);
    }
    TOwningChart* chart = nullptr;
    int size = 0;
};

class TTestPage : public TComponent {
    Q4_CLASS(TTestPage, TComponent)
    explicit TTestPage(TComponent* owner) : TComponent(owner) {}
    void Loaded() override {
        TComponent::Loaded();
        loadLog->push_back("page " + Name());
    }
};

} // namespace

TEST(NestingTest, NestedObjectsJoinTheirParentAndAreOwnedByTheRoot) {
    RegisterClasses<TTestChart, TTestSeries, TTestPage>();
    std::vector<std::string> log;
    loadLog = &log;
    const std::string text = "object Page: TTestPage\r\n"
                             "  object Chart1: TTestChart\r\n"
                             "    object Series1: TTestSeries\r\n"
                             "      Title = 'Voltage'\r\n"
                             "    end\r\n"
                             "    object Series2: TTestSeries\r\n"
                             "    end\r\n"
                             "  end\r\n"
                             "end\r\n";
    {
        TTestPage page(nullptr);
        ReadComponentDescription(text, &page);
        ASSERT_EQ(page.ComponentCount(), 3);
        auto* chart = static_cast<TTestChart*>(page.FindComponent("Chart1"));
        auto* series1 = static_cast<TTestSeries*>(page.FindComponent("Series1"));
        EXPECT_EQ(series1->Owner(), &page);
        EXPECT_EQ(series1->chart, chart);
        EXPECT_EQ(series1->title, "Voltage");
        EXPECT_EQ(chart->series.size(), 2u);
        const std::vector<std::string> order = {
            "page Page", "chart Chart1", "series Series1 in Chart1", "series Series2 in Chart1"};
        EXPECT_EQ(log, order);

        // Written back nested under the chart, not beside it.
        EXPECT_EQ(ComponentToText(&page), text);
    }
    loadLog = nullptr;
}

// A description that fails after a chart already holds a whole part: the failed read frees the
// chart, the chart frees that part, and nothing is freed twice (the address sanitizer build
// would stop here). The page is left as it was and the error names the cause.
TEST(NestingTest, AFailedReadFreesPartsTheirChartAlreadyFreedOnlyOnce) {
    RegisterClasses<TOwningChart, TOwnedPart, TTestPage>();
    const std::string whole = "    object Part1: TOwnedPart\r\n"
                              "      Size = 1\r\n"
                              "    end\r\n";
    struct Case {
        const char* what;
        std::string tail;  // what follows the whole part inside the chart
        std::string after; // what follows the chart inside the page
        const char* cause;
    };
    const Case cases[] = {
        {"second part with an unknown property",
         "    object Part2: TOwnedPart\r\n      Colour = 3\r\n    end\r\n", "", "Colour"},
        {"second part of an unknown class", "    object Part2: TMissingPart\r\n    end\r\n", "",
         "TMissingPart"},
        {"second part with a bad value",
         "    object Part2: TOwnedPart\r\n      Size = 'big'\r\n    end\r\n", "",
         "Invalid property value"},
        {"part holding a part of its own that fails",
         "    object Part2: TOwnedPart\r\n      object Part3: TOwnedPart\r\n"
         "        Size = 'x'\r\n      end\r\n    end\r\n",
         "", "Size"},
        {"a later chart that fails", "",
         "  object Chart2: TOwningChart\r\n    object Part4: TOwnedPart\r\n"
         "    end\r\n    object Part5: TOwnedPart\r\n      Nope = 1\r\n    end\r\n  end\r\n",
         "Nope"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = "object Page: TTestPage\r\n"
                                 "  object Chart1: TOwningChart\r\n" +
                                 whole + c.tail + "  end\r\n" + c.after + "end\r\n";
        // Into a page of the caller's: what the read made goes, the page stays.
        {
            TTestPage page(nullptr);
            try {
                ReadComponentDescription(text, &page);
                ADD_FAILURE() << "read without an error";
            } catch (const Exception& e) {
                EXPECT_NE(e.Message().find(c.cause), std::string::npos) << e.Message();
            }
            EXPECT_EQ(page.ComponentCount(), 0);
            EXPECT_FALSE(page.ComponentState().Contains(csLoading));
            EXPECT_FALSE(page.ComponentState().Contains(csReading));
        }
        // Into a page the read creates itself.
        EXPECT_THROW(ReadComponentDescription(text, nullptr), Exception);
    }
}
