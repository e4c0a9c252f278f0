// ExportLines: a print run's export lines kept as one text, each line followed by CR LF as the export file
// has it, with where each line ends. A million printed rows take about the bytes of their lines, not a
// string (and its allocation) each; the export writes the text as it stands.
#pragma once
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kesm2 {

class ExportLines {
 public:
  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::string;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string;
    const_iterator() = default;
    const_iterator(const ExportLines* lines, std::size_t i) : lines_(lines), i_(i) {}
    std::string operator*() const { return (*lines_)[i_]; }
    std::string operator[](difference_type n) const { return (*lines_)[i_ + static_cast<std::size_t>(n)]; }
    const_iterator& operator++() { ++i_; return *this; }
    const_iterator operator++(int) { const_iterator t = *this; ++i_; return t; }
    const_iterator& operator--() { --i_; return *this; }
    const_iterator operator--(int) { const_iterator t = *this; --i_; return t; }
    const_iterator& operator+=(difference_type n) { i_ = static_cast<std::size_t>(static_cast<difference_type>(i_) + n); return *this; }
    const_iterator& operator-=(difference_type n) { return *this += -n; }
    friend const_iterator operator+(const_iterator a, difference_type n) { return a += n; }
    friend const_iterator operator+(difference_type n, const_iterator a) { return a += n; }
    friend const_iterator operator-(const_iterator a, difference_type n) { return a -= n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
      return static_cast<difference_type>(a.i_) - static_cast<difference_type>(b.i_);
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.i_ == b.i_; }
    friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.i_ <=> b.i_; }

   private:
    const ExportLines* lines_ = nullptr;
    std::size_t i_ = 0;
  };

  void push_back(std::string_view line) {
    text_ += line;
    ends_.push_back(text_.size());
    text_ += "\r\n";
  }
  void clear() {
    text_.clear();
    text_.shrink_to_fit();
    ends_.clear();
    ends_.shrink_to_fit();
  }
  std::size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  std::string_view view(std::size_t i) const {
    const std::size_t start = i == 0 ? 0 : ends_[i - 1] + 2;
    return std::string_view(text_).substr(start, ends_[i] - start);
  }
  std::string operator[](std::size_t i) const { return std::string(view(i)); }
  std::string at(std::size_t i) const {
    if (i >= size()) throw std::out_of_range("no export line " + std::to_string(i));
    return (*this)[i];
  }
  std::string back() const { return at(size() - 1); }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }
  // Every line, each followed by CR LF.
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  std::vector<std::size_t> ends_;  // where each line ends in text_ (its CR LF follows)
};

}  // namespace kesm2
