#include "designcore/command_stack.h"

namespace UNDO {

CommandStack::~CommandStack() { Clear(); }

bool CommandStack::RecordCommand(std::unique_ptr<Command> command) {
  redo_.clear();
  if (!command || !command->Execute()) return false;
  PushUndo(std::move(command));
  return true;
}

void CommandStack::PushUndo(std::unique_ptr<Command> command) {
  if (undo_.size() >= kDepth) undo_.pop_front();
  undo_.push_back(std::move(command));
}

void CommandStack::Undo() {
  if (undo_.empty()) return;
  std::unique_ptr<Command> command = std::move(undo_.back());
  undo_.pop_back();
  if (command->Undo()) redo_.push_back(std::move(command));
}

void CommandStack::Redo() {
  if (redo_.empty()) return;
  std::unique_ptr<Command> command = std::move(redo_.back());
  redo_.pop_back();
  if (command->Execute()) PushUndo(std::move(command));
}

void CommandStack::Clear() {
  // Newest first: a later step may hold what an earlier one refers to.
  while (!redo_.empty()) redo_.pop_back();
  while (!undo_.empty()) undo_.pop_back();
}

}  // namespace UNDO
