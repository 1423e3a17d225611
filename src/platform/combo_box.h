// A drop-down list: one of its items shown, the others in the list that opens under it
// (a click, Alt+Down or F4); the arrow keys step through the items with it closed.
#pragma once

#include <string>
#include <vector>

#include "platform/controls.h"

namespace vcl {

class ComboBox : public Control {
 public:
  ComboBox(Form* form, const std::string& name, Control* parent = nullptr);
  void set_items(const std::vector<std::string>& items);
  const std::vector<std::string>& items() const { return items_; }
  // The item shown; -1 when none is.
  int item_index() const;
  // Shows item `index` (-1: none), without running the change handler.
  void set_item_index(int index);
  // A person's choice of item `index`: shown, and the change handler run when it changed.
  void choose_item(int index);
  // Run when a person changes the item shown.
  Handler on_change;
  void dump(std::ostream& out) const override;

 private:
  void index_changed();
  std::vector<std::string> items_;
  int reported_ = -1;  // the item the handler last knew of
};

}  // namespace vcl
