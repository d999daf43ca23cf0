// The cell stores of one evolution run: where its children, its wins and its
// migrants are written. With one battle at a time every replacement is
// written at once, each kind through a working file of its own (child.tmp,
// winner.tmp, migrant.tmp), and a file is read again only when a look at it
// shows it changed since it was last read or written. With several in flight
// the one loop that finishes them all would spend most of its time in the file
// system, so the run keeps the soup's texts in memory and writes them behind
// (written_behind_cells.h), one store for every kind.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "settings/program_context.h"
#include "soup/cell_store.h"

namespace quillora {

class RunCells {
 public:
  RunCells(const ProgramContext& ctx, int jobs);

  CellStore& children() { return *children_; }
  CellStore& wins() { return *wins_; }
  CellStore& migrants() { return *migrants_; }

  // The store that reads any file of the run as it is now, whichever store
  // replaced it: where a battle fought in the program takes its warriors.
  CellStore& fighters() { return *stores_.front(); }

  // As CellStore's, for the files of every store of the run.
  bool refresh(const std::string& path);
  void land(const std::vector<std::string>& paths);
  void landAll();

 private:
  // The texts the stores written at once share.
  StampedTexts texts_;
  std::vector<std::unique_ptr<CellStore>> stores_;
  CellStore* children_;
  CellStore* wins_;
  CellStore* migrants_;
};

}  // namespace quillora
