#pragma once
// A number field that is dragged or typed into. A drag changes the value by the field's
// speed per pixel; one click (as a double click or Ctrl+click) puts the keyboard in it as
// a text field instead. What is typed counts only once committed, with Enter, Tab or a
// click elsewhere, and is then kept within the field's range; Escape drops it.

namespace ui {

// How a number field shows and changes its value.
template <class T>
struct NumberLimits {
    T low;
    T high;
    float speed;  // change per pixel dragged
    const char* format;  // printf format with the value's suffix, such as "%.2f cm"
};

// A number field under widget id `id`. True in the frames the value changed: while it is
// dragged, and once for a typed value when it is committed.
bool number_field(const char* id, float& value, const NumberLimits<float>& limits);
bool number_field(const char* id, int& value, const NumberLimits<int>& limits);

}  // namespace ui
