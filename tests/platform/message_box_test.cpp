/*
 * Tests the message box layer: ParseAnswerList turns a comma list into modal results;
 * TerminalMessageBoxes prints each box and answers it from that list or from an input stream; and
 * the process's current service can be swapped by installing another.
 */
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/scripted_message_boxes.h"
#include "platform/terminal_message_boxes.h"

namespace vantrel {
namespace {

using R = TModalResult;

TEST(AnswerList, ReadsWordsInOrderAndTakesUnknownWordsAsNo) {
    using Answers = std::deque<R>;
    // An empty or blank list gives no answers.
    EXPECT_EQ(ParseAnswerList(""), Answers{});
    EXPECT_EQ(ParseAnswerList("  "), Answers{});
    EXPECT_EQ(ParseAnswerList("No,YesToAll"), (Answers{R::mrNo, R::mrYesToAll}));
    // Words match without regard to case, spaces or underscores, and y is taken for Yes.
    EXPECT_EQ(ParseAnswerList(" yes , no to all,CANCEL,yes_to_all,y,ok"),
              (Answers{R::mrYes, R::mrNoToAll, R::mrCancel, R::mrYesToAll, R::mrYes, R::mrOk}));
    // An empty item and an unknown word each count as No.
    EXPECT_EQ(ParseAnswerList("Yes,,sure"), (Answers{R::mrYes, R::mrNo, R::mrNo}));
}

TEST(TerminalMessageBoxes, PreparedAnswersAreUsedInOrderThenNo) {
    std::ostringstream output;
    TerminalMessageBoxes boxes(output, nullptr, "YesToAll,Cancel,Yes");
    EXPECT_EQ(boxes.Ask("a.jpg already exists, overwrite?", kOverwriteButtons), R::mrYesToAll);
    // Cancel is not offered here, so it is answered as No but still used up; the next question
    // gets the following Yes.
    EXPECT_EQ(boxes.Ask("Save?", kYesNo), R::mrNo);  // Cancel is not offered
    EXPECT_EQ(boxes.Ask("Save?", kYesNo), R::mrYes);
    // Once the list is used up, every question is answered No.
    EXPECT_EQ(boxes.Ask("Save?", kYesNoCancel), R::mrNo);
    boxes.ShowError("error param");
    // Each box becomes one line: the prefix, the text, the offered buttons in brackets and the
    // answer chosen.
    EXPECT_EQ(output.str(),
              "Vantrel 5.2: a.jpg already exists, overwrite? [Yes/No/Cancel/No to all/Yes to all] Yes to all\n"
              "Vantrel 5.2: Save? [Yes/No] No\n"
              "Vantrel 5.2: Save? [Yes/No] Yes\n"
              "Vantrel 5.2: Save? [Yes/No/Cancel] No\n"
              "Vantrel 5.2: error param\n");
}

TEST(TerminalMessageBoxes, InteractiveQuestionsRepeatUntilAnOfferedAnswer) {
    std::ostringstream output;
    std::istringstream input("maybe\nyes to all\nno\n");
    // With an input stream, answers come from it rather than from the prepared list. "maybe" and
    // the unoffered "yes to all" are both re-asked before "no" is accepted.
    TerminalMessageBoxes boxes(output, &input, "Yes");
    EXPECT_EQ(boxes.Ask("Save?", kYesNo), R::mrNo);
    EXPECT_EQ(output.str(), "Vantrel 5.2: Save? [Yes/No]? Please answer [Yes/No]? Please answer [Yes/No]? ");
    // With the input used up, the answer is Cancel.
    EXPECT_EQ(boxes.Ask("Overwrite?", kOverwriteButtons), R::mrCancel);  // end of input
}

TEST(MessageBoxes, AnInstalledServiceReceivesTheBoxesUntilReplaced) {
    auto scripted = std::make_unique<ScriptedMessageBoxes>(std::deque<R>{R::mrYes});
    ScriptedMessageBoxes* recorder = scripted.get();
    // InstallMessageBoxes returns the service it replaced, which is installed again at the end to
    // restore the previous state.
    std::unique_ptr<MessageBoxService> previous = InstallMessageBoxes(std::move(scripted));
    EXPECT_EQ(CurrentMessageBoxes().Ask("Q", kYesNo), R::mrYes);
    // The scripted service has used its one Yes, so it answers No.
    EXPECT_EQ(CurrentMessageBoxes().Ask("Q", kYesNo), R::mrNo);
    CurrentMessageBoxes().ShowInfo("I");
    ASSERT_EQ(recorder->Boxes().size(), 3u);
    EXPECT_EQ(recorder->Boxes()[2].kind, ScriptedMessageBoxes::Kind::Information);
    EXPECT_EQ(recorder->Boxes()[2].text, "I");
    EXPECT_EQ(recorder->Boxes()[0].buttons, kYesNo);
    InstallMessageBoxes(std::move(previous));
    EXPECT_EQ(dynamic_cast<ScriptedMessageBoxes*>(&CurrentMessageBoxes()), nullptr);
}

}  // namespace
}  // namespace vantrel
