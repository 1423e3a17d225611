#include "platform/combo_box.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <ostream>

#include "platform/ansi.h"
#include "platform/application.h"

namespace vcl {

ComboBox::ComboBox(Form* form, const std::string& name, Control* parent)
    : Control(form, name, "combobox") {
  auto* box = new QComboBox();
  box->setEditable(false);
  attach(box, parent);
  QObject::connect(box, &QComboBox::currentIndexChanged, box, [this] { index_changed(); });
}

void ComboBox::set_items(const std::vector<std::string>& items) {
  auto* box = static_cast<QComboBox*>(widget_);
  QSignalBlocker block(box);
  box->clear();
  items_ = items;
  for (const std::string& item : items) box->addItem(from_ansi(item));
  box->setCurrentIndex(-1);
  reported_ = -1;
}

int ComboBox::item_index() const {
  return static_cast<QComboBox*>(widget_)->currentIndex();
}

void ComboBox::set_item_index(int index) {
  auto* box = static_cast<QComboBox*>(widget_);
  QSignalBlocker block(box);
  box->setCurrentIndex(index >= 0 && index < static_cast<int>(items_.size()) ? index : -1);
  reported_ = item_index();
}

void ComboBox::choose_item(int index) {
  static_cast<QComboBox*>(widget_)->setCurrentIndex(
      index >= 0 && index < static_cast<int>(items_.size()) ? index : -1);
}

void ComboBox::index_changed() {
  const int index = item_index();
  if (index == reported_) return;
  reported_ = index;
  if (on_change) guard(on_change);
}

void ComboBox::dump(std::ostream& out) const {
  Control::dump(out);
  const std::string p = path();
  out << p << " items " << items_.size() << "\n";
  for (std::size_t i = 0; i < items_.size(); ++i)
    out << p << " item " << i << " " << quoted(items_[i]) << "\n";
  out << p << " index " << item_index() << "\n";
}

}  // namespace vcl
