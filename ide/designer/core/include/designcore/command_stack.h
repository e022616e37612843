// The undo history of one design: every edit is a command that the stack runs
// once when it is recorded, then moves between the undo and the redo list on
// Ctrl+Z and Ctrl+Y. The oldest step beyond the depth limit is forgotten. A
// command whose Execute or Undo fails is dropped.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

namespace UNDO {

class Command {
 public:
  virtual ~Command() = default;
  // Performs the edit; also the redo. True when it took effect.
  virtual bool Execute() = 0;
  // Reverses the edit. True when it took effect.
  virtual bool Undo() = 0;
};

class CommandStack {
 public:
  static constexpr size_t kDepth = 500;

  CommandStack() = default;
  CommandStack(const CommandStack&) = delete;
  CommandStack& operator=(const CommandStack&) = delete;
  ~CommandStack();

  // Empties the redo list, runs the command and keeps it when it took effect.
  // True when it became a step.
  bool RecordCommand(std::unique_ptr<Command> command);
  // Appends a performed command, forgetting the oldest beyond the depth.
  void PushUndo(std::unique_ptr<Command> command);
  void Undo();
  void Redo();
  // Destroys every command of both lists.
  void Clear();

  size_t UndoCount() const { return undo_.size(); }
  size_t RedoCount() const { return redo_.size(); }
  // The commands, oldest first (undo) and most recently undone last (redo).
  const Command* UndoAt(size_t i) const { return undo_[i].get(); }
  const Command* RedoAt(size_t i) const { return redo_[i].get(); }

 private:
  std::deque<std::unique_ptr<Command>> undo_;
  std::vector<std::unique_ptr<Command>> redo_;
};

}  // namespace UNDO
