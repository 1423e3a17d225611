// A window of the program made the first time it is needed, by the program through
// get() or by a script that names the window, so that a window a run never opens costs
// nothing. The slot owns its window for the run.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/application.h"

namespace vcl {

template <class T>
class LazyForm {
 public:
  // `name` is the window's class name as scripts see it; `setup` runs once on the new
  // window, after its OnCreate.
  explicit LazyForm(const char* name, std::function<void(T&)> setup = {})
      : setup_(std::move(setup)) {
    create_form_later(this, name, [this] { make(); });
  }
  ~LazyForm() { forget_form_later(this); }
  LazyForm(const LazyForm&) = delete;
  LazyForm& operator=(const LazyForm&) = delete;

  // The window, made now if it has not been made yet.
  T& get() {
    if (!form_ && !make_form_now(this)) make();
    return *form_;
  }
  // The window if it has been made, else nullptr.
  T* made() const { return form_.get(); }

 private:
  void make() {
    if (form_) return;
    form_ = std::make_unique<T>();
    form_->run_create();
    if (setup_) setup_(*form_);
  }

  std::unique_ptr<T> form_;
  std::function<void(T&)> setup_;
};

}  // namespace vcl
