#include "forms/frmAbout.h"
#include "forms/frmMain.h"
#include "forms/frmNagScreen2.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using forms::ControlKind;
using forms::FormDesign;

struct Window {
    const FormDesign& design;
    std::vector<std::string> names; // in the order of the window's definition
};

std::vector<Window> windows() {
    return {
        {forms::frmMain::Design(),
         {"fraFullBrand",
          "lblCobrand",
          "lblFullBrand",
          "fraStep(2)",
          "cmdMain",
          "lblCaptionlblCaption(0)",
          "lblResult",
          "fraStep(1)",
          "cboAnswer_Option",
          "cmdNextQuestion",
          "lblQuestion",
          "lblQuestionNo",
          "fraStep(0)",
          "cmdNext",
          "cboSex",
          "txtAge",
          "lblCaptionlblCaption(1)",
          "lblCaption(0)",
          "lblLabel(0)",
          "lblLabel(1)",
          "Label14",
          "mnuFile",
          "mnuExit",
          "mnuHelp",
          "mnuOnline",
          "mnuVisit",
          "mnuSep1",
          "mnuUpdate",
          "mnuSep2",
          "mnuAbout",
          "mnuDonate",
          "mnuMakeMoney"}},
        {forms::frmAbout::Design(),
         {"picIcon", "cmdOK", "Line2", "lblHomePage", "Label3", "lblCoBrand", "Label2", "Label1"}},
        {forms::frmNagScreen2::Design(),
         {"Frame6", "lblGoToHome", "Label3", "Frame2", "txtMessage", "txtFriendName",
          "txtFriendEmail", "txtEmail", "cmdSubmit", "txtName", "cmdClose", "Check1",
          "picNagscreen2Icon", "Label2", "lblNagScreen2Caption"}},
    };
}

bool isMenu(ControlKind kind) {
    return kind == ControlKind::Menu || kind == ControlKind::MenuEntry ||
           kind == ControlKind::MenuSeparator;
}

// The handlers address controls by the window's list of control names; each name must stand at
// the place its handlers look for it.
TEST(FormDesign, ControlsStandInTheOrderOfTheWindowsDefinition) {
    for (const auto& [design, names] : windows()) {
        std::vector<std::string> defined;
        for (const auto& control : design.controls) {
            defined.emplace_back(control.name);
        }
        EXPECT_EQ(defined, names) << design.name;
    }
}

TEST(FormDesign, EveryControlLiesInAnEarlierFrameOrMenuAndInsideIt) {
    for (const auto& [design, names] : windows()) {
        for (std::size_t i = 0; i < design.controls.size(); ++i) {
            const auto& control = design.controls[i];
            const std::string name(control.name);
            if (control.parent == forms::TheWindow) {
                if (!isMenu(control.kind)) {
                    EXPECT_GE(control.place.left, 0) << name;
                    EXPECT_GE(control.place.top, 0) << name;
                    EXPECT_LE(control.place.left + control.place.width, design.width) << name;
                    EXPECT_LE(control.place.top + control.place.height, design.height) << name;
                }
                continue;
            }
            ASSERT_GE(control.parent, 0) << name;
            ASSERT_LT(static_cast<std::size_t>(control.parent), i) << name;
            const auto& holder = design.controls[static_cast<std::size_t>(control.parent)];
            if (isMenu(control.kind)) {
                EXPECT_EQ(holder.kind, ControlKind::Menu) << name;
                continue;
            }
            EXPECT_EQ(holder.kind, ControlKind::Frame) << name;
            // The refer-a-friend form's message box lies wholly below its frame, out of sight.
            if (control.name == "txtMessage") {
                EXPECT_GE(control.place.top, holder.place.height);
                continue;
            }
            EXPECT_LE(control.place.left + control.place.width, holder.place.width) << name;
            EXPECT_LE(control.place.top + control.place.height, holder.place.height) << name;
        }
    }
}

// Controls that lie in the same frame or window never cover each other, except those meant to
// share one place: the main window's three steps, of which the one in front covers the others,
// and its two branding offers, of which one shows at a time. (The refer-a-friend form's hidden
// message box lies below its frame and so covers nothing.)
TEST(FormDesign, SiblingControlsDoNotOverlapUnlessTheyShareOnePlace) {
    const std::set<std::set<std::string>> sharing{
        {"fraStep(0)", "fraStep(1)"},
        {"fraStep(0)", "fraStep(2)"},
        {"fraStep(1)", "fraStep(2)"},
        {"lblCobrand", "lblFullBrand"},
    };
    auto overlap = [](const forms::Twips& a, const forms::Twips& b) {
        return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
               b.top < a.top + a.height;
    };
    std::set<std::set<std::string>> shared;
    for (const auto& [design, names] : windows()) {
        for (std::size_t i = 0; i < design.controls.size(); ++i) {
            const auto& one = design.controls[i];
            if (isMenu(one.kind)) {
                continue;
            }
            for (std::size_t j = i + 1; j < design.controls.size(); ++j) {
                const auto& other = design.controls[j];
                if (isMenu(other.kind) || other.parent != one.parent) {
                    continue;
                }
                const std::set<std::string> pair{std::string(one.name), std::string(other.name)};
                if (sharing.contains(pair)) {
                    shared.insert(pair);
                    EXPECT_EQ(
                        std::tie(one.place.left, one.place.top, one.place.width, one.place.height),
                        std::tie(other.place.left, other.place.top, other.place.width,
                                 other.place.height))
                        << one.name << " and " << other.name << " share one place";
                    continue;
                }
                EXPECT_FALSE(overlap(one.place, other.place))
                    << design.name << ": " << one.name << " overlaps " << other.name;
            }
        }
    }
    EXPECT_EQ(shared, sharing);
}

TEST(FormDesign, TabOrderHoldsEachFocusableControlOnce) {
    for (const auto& [design, names] : windows()) {
        std::set<forms::ControlId> seen;
        for (const forms::ControlId id : design.tabOrder) {
            ASSERT_GE(id, 0);
            ASSERT_LT(static_cast<std::size_t>(id), design.controls.size());
            const auto& control = design.controls[static_cast<std::size_t>(id)];
            EXPECT_TRUE(seen.insert(id).second) << control.name;
            const bool focusable =
                control.kind == ControlKind::Button || control.kind == ControlKind::PushToggle ||
                control.kind == ControlKind::TextBox || control.kind == ControlKind::MemoBox ||
                control.kind == ControlKind::DropDown ||
                (control.kind == ControlKind::Picture && control.takesFocus);
            EXPECT_TRUE(focusable) << control.name;
        }
    }
}

TEST(FormDesign, CaptionsShowAmpersandsAsTheUserSeesThem) {
    struct Case {
        const char* caption;
        const char* shown;
    };
    for (const auto [caption, shown] :
         {Case{"E&xit", "Exit"}, Case{"name &&  link", "name &  link"}, Case{"&&&Now", "&Now"},
          Case{"trailing &", "trailing "}, Case{"", ""}}) {
        EXPECT_EQ(forms::plainCaption(caption), shown) << caption;
    }
}

} // namespace
