// The Qt dialog that carries a form: it shows the form's canvas picture under the
// controls and reports the title-bar close box to the form.
#pragma once

#include <QDialog>
#include <QImage>

namespace vcl {

class Form;

class FormWidget : public QDialog {
 public:
  explicit FormWidget(Form* form);
  QImage& picture() { return picture_; }
  // Makes the picture the size of the window, white-filled when it changes size.
  void fit_picture();
  // Gives the focus the window will have to the first control of its tab order.
  void focus_first() { focusNextChild(); }
  // The window's undo or redo key pressed in it: true when the form took it.
  bool take_undo_key(const QKeyEvent& event);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // The keys that no control took go to the form's key handler first.
  void keyPressEvent(QKeyEvent* event) override;
  void reject() override;

 private:
  Form* form_;
  QImage picture_;
};

}  // namespace vcl
