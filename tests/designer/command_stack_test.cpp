// The undo stack's history rules, with commands that count their runs.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "designcore/command_stack.h"

namespace {

struct Log {
  std::vector<int> done;     // ids in the order executed (redo included)
  std::vector<int> undone;   // ids in the order undone
  std::vector<int> destroyed;
};

class Probe : public UNDO::Command {
 public:
  Probe(Log& log, int id, bool executes = true) : log_(log), id_(id), executes_(executes) {}
  ~Probe() override { log_.destroyed.push_back(id_); }
  bool Execute() override {
    if (!executes_) return false;
    log_.done.push_back(id_);
    return true;
  }
  bool Undo() override {
    log_.undone.push_back(id_);
    return true;
  }

 private:
  Log& log_;
  int id_;
  bool executes_;
};

TEST(CommandStack, HistoryEdges) {
  Log log;
  {
    // 501 records drop the first; 500 undos then undo 501 down to 2.
    UNDO::CommandStack stack;
    for (int i = 1; i <= 501; ++i) ASSERT_TRUE(stack.RecordCommand(std::make_unique<Probe>(log, i)));
    EXPECT_EQ(log.destroyed, std::vector<int>{1});
    EXPECT_EQ(stack.UndoCount(), 500u);
    for (int i = 0; i < 500; ++i) stack.Undo();
    ASSERT_EQ(log.undone.size(), 500u);
    EXPECT_EQ(log.undone.front(), 501);
    EXPECT_EQ(log.undone.back(), 2);
    stack.Undo();  // nothing left
    EXPECT_EQ(log.undone.size(), 500u);
    EXPECT_EQ(stack.RedoCount(), 500u);
  }
  {
    // A, B, undo, C: B is destroyed at once and redo does nothing.
    Log l;
    UNDO::CommandStack stack;
    stack.RecordCommand(std::make_unique<Probe>(l, 1));
    stack.RecordCommand(std::make_unique<Probe>(l, 2));
    stack.Undo();
    stack.RecordCommand(std::make_unique<Probe>(l, 3));
    EXPECT_EQ(l.destroyed, std::vector<int>{2});
    stack.Redo();
    EXPECT_EQ(l.done, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(stack.UndoCount(), 2u);
  }
  {
    // A, undo, redo, redo: A is on the undo list once.
    Log l;
    UNDO::CommandStack stack;
    stack.RecordCommand(std::make_unique<Probe>(l, 1));
    stack.Undo();
    stack.Redo();
    stack.Redo();
    EXPECT_EQ(stack.UndoCount(), 1u);
    EXPECT_EQ(stack.RedoCount(), 0u);
    EXPECT_EQ(l.done, (std::vector<int>{1, 1}));
  }
  {
    // A failed first Execute leaves the undo list as it was and empties redo.
    Log l;
    UNDO::CommandStack stack;
    stack.RecordCommand(std::make_unique<Probe>(l, 1));
    stack.RecordCommand(std::make_unique<Probe>(l, 2));
    stack.Undo();
    EXPECT_FALSE(stack.RecordCommand(std::make_unique<Probe>(l, 3, false)));
    EXPECT_EQ(stack.UndoCount(), 1u);
    EXPECT_EQ(stack.UndoAt(0) != nullptr, true);
    EXPECT_EQ(stack.RedoCount(), 0u);
    EXPECT_EQ(l.destroyed, (std::vector<int>{2, 3}));
  }
  {
    // A redo applies the 500 limit again.
    Log l;
    UNDO::CommandStack stack;
    stack.RecordCommand(std::make_unique<Probe>(l, 0));
    stack.Undo();
    // Refill the undo side to 500 without touching the redo list.
    for (int i = 1; i <= 500; ++i) stack.PushUndo(std::make_unique<Probe>(l, i));
    EXPECT_EQ(stack.RedoCount(), 1u);
    stack.Redo();
    EXPECT_EQ(stack.UndoCount(), 500u);
    EXPECT_EQ(l.destroyed, std::vector<int>{1});
  }
}

}  // namespace
