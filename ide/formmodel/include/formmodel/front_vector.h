// A vector that keeps room in front of its elements as well as behind them.
// Control lists run in display order with the front control first, and new
// controls go in front: with room there, putting one in front (or taking
// the front one away) moves none of the others, where a vector moves them
// all. Elsewhere it behaves as a vector: contiguous, indexed, its iterators
// plain pointers; an insertion or erasure in the middle moves the elements
// behind it, and one that needs more room moves them all to a new block.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

template <typename T>
class FrontVector {
 public:
  using value_type = T;
  using size_type = size_t;
  using difference_type = std::ptrdiff_t;
  using reference = T&;
  using const_reference = const T&;
  using pointer = T*;
  using const_pointer = const T*;
  using iterator = T*;
  using const_iterator = const T*;
  using reverse_iterator = std::reverse_iterator<iterator>;
  using const_reverse_iterator = std::reverse_iterator<const_iterator>;

  FrontVector() noexcept = default;
  FrontVector(const FrontVector& other) { Append(other.begin(), other.end()); }
  FrontVector(FrontVector&& other) noexcept { Swap(other); }
  FrontVector(std::initializer_list<T> items) { Append(items.begin(), items.end()); }
  template <typename It, typename = typename std::iterator_traits<It>::iterator_category>
  FrontVector(It first, It last) {
    Append(first, last);
  }
  ~FrontVector() {
    clear();
    Free();
  }
  FrontVector& operator=(const FrontVector& other) {
    if (this != &other) {
      FrontVector copy(other);
      Swap(copy);
    }
    return *this;
  }
  FrontVector& operator=(FrontVector&& other) noexcept {
    if (this != &other) {
      FrontVector gone(std::move(other));
      Swap(gone);
    }
    return *this;
  }
  void swap(FrontVector& other) noexcept { Swap(other); }
  friend void swap(FrontVector& a, FrontVector& b) noexcept { a.Swap(b); }

  size_t size() const { return size_t(end_ - begin_); }
  bool empty() const { return begin_ == end_; }
  // Room from the first element to the end of the block.
  size_t capacity() const { return size_t(cap_ - begin_); }
  T* data() { return begin_; }
  const T* data() const { return begin_; }
  iterator begin() { return begin_; }
  iterator end() { return end_; }
  const_iterator begin() const { return begin_; }
  const_iterator end() const { return end_; }
  const_iterator cbegin() const { return begin_; }
  const_iterator cend() const { return end_; }
  reverse_iterator rbegin() { return reverse_iterator(end_); }
  reverse_iterator rend() { return reverse_iterator(begin_); }
  const_reverse_iterator rbegin() const { return const_reverse_iterator(end_); }
  const_reverse_iterator rend() const { return const_reverse_iterator(begin_); }
  T& operator[](size_t i) { return begin_[i]; }
  const T& operator[](size_t i) const { return begin_[i]; }
  T& at(size_t i) {
    if (i >= size()) throw std::out_of_range("FrontVector::at");
    return begin_[i];
  }
  const T& at(size_t i) const { return const_cast<FrontVector*>(this)->at(i); }
  T& front() { return *begin_; }
  const T& front() const { return *begin_; }
  T& back() { return end_[-1]; }
  const T& back() const { return end_[-1]; }

  // Room for `n` elements from the first one on, as a vector's reserve.
  void reserve(size_t n) {
    if (n > capacity()) Move(size_t(begin_ - buf_), n - size());
  }
  // Room for `n` more elements in front, kept for them.
  void reserve_front(size_t n) {
    if (size_t(begin_ - buf_) < n) Move(n, size_t(cap_ - end_));
  }
  void clear() {
    std::destroy(begin_, end_);
    begin_ = end_ = buf_;
  }

  void push_back(const T& value) { emplace_back(value); }
  void push_back(T&& value) { emplace_back(std::move(value)); }
  template <typename... A>
  T& emplace_back(A&&... args) {
    if (end_ == cap_) {
      // The argument may be an element: it is made before the move.
      T made(std::forward<A>(args)...);
      Move(size_t(begin_ - buf_), std::max<size_t>(size(), 4));
      return *::new (static_cast<void*>(end_++)) T(std::move(made));
    }
    return *::new (static_cast<void*>(end_++)) T(std::forward<A>(args)...);
  }
  void pop_back() { std::destroy_at(--end_); }
  // The element `make()` answers, made in its place in front.
  template <typename F>
  T& emplace_front_with(F&& make) {
    if (begin_ == buf_) Move(std::max<size_t>(size(), 4), size_t(cap_ - end_));
    ::new (static_cast<void*>(begin_ - 1)) T(make());
    return *--begin_;
  }
  void pop_front() { std::destroy_at(begin_++); }

  iterator insert(const_iterator pos, const T& value) { return emplace(pos, value); }
  iterator insert(const_iterator pos, T&& value) { return emplace(pos, std::move(value)); }
  template <typename... A>
  iterator emplace(const_iterator pos, A&&... args) {
    T made(std::forward<A>(args)...);
    T* at = Open(pos, 1);
    ::new (static_cast<void*>(at)) T(std::move(made));
    return at;
  }
  template <typename It, typename = typename std::iterator_traits<It>::iterator_category>
  iterator insert(const_iterator pos, It first, It last) {
    const size_t n = size_t(std::distance(first, last));
    if (n == 0) return const_cast<T*>(pos);
    if (Inside(first, last)) {
      // From this list itself: copied out first.
      FrontVector copy(first, last);
      return insert(pos, std::make_move_iterator(copy.begin()), std::make_move_iterator(copy.end()));
    }
    T* at = Open(pos, n);
    std::uninitialized_copy(first, last, at);
    return at;
  }
  iterator insert(const_iterator pos, std::initializer_list<T> items) { return insert(pos, items.begin(), items.end()); }
  iterator insert(const_iterator pos, size_t n, const T& value) {
    if (n == 0) return const_cast<T*>(pos);
    const T made(value);
    T* at = Open(pos, n);
    std::uninitialized_fill_n(at, n, made);
    return at;
  }

  iterator erase(const_iterator pos) { return erase(pos, pos + 1); }
  iterator erase(const_iterator first, const_iterator last) {
    T* from = const_cast<T*>(first);
    T* to = const_cast<T*>(last);
    if (from == to) return from;
    if (from == begin_) {
      // From the front: the room stays there.
      std::destroy(from, to);
      begin_ = to;
      return to;
    }
    T* out = std::move(to, end_, from);
    std::destroy(out, end_);
    end_ = out;
    return from;
  }
  void resize(size_t n) {
    while (size() > n) pop_back();
    reserve(n);
    while (size() < n) emplace_back();
  }
  void assign(size_t n, const T& value) {
    const T made(value);
    clear();
    reserve(n);
    end_ = std::uninitialized_fill_n(begin_, n, made);
  }
  template <typename It, typename = typename std::iterator_traits<It>::iterator_category>
  void assign(It first, It last) {
    FrontVector made(first, last);
    Swap(made);
  }

  friend bool operator==(const FrontVector& a, const FrontVector& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
  }
  friend bool operator!=(const FrontVector& a, const FrontVector& b) { return !(a == b); }

 private:
  template <typename It>
  void Append(It first, It last) {
    if constexpr (std::is_base_of_v<std::forward_iterator_tag, typename std::iterator_traits<It>::iterator_category>)
      reserve(size() + size_t(std::distance(first, last)));
    for (; first != last; ++first) emplace_back(*first);
  }
  template <typename It>
  bool Inside(It first, It last) const {
    if constexpr (std::is_pointer_v<It>) {
      const T* p = first;
      return first != last && p >= begin_ && p < end_;
    } else {
      return false;
    }
  }
  // Leaves `n` slots without elements at `pos` and answers the first: at
  // the end when `pos` is the end and there is room there, else in front
  // when `pos` is the first element, else by moving the elements from `pos`
  // on back.
  T* Open(const_iterator pos, size_t n) {
    const size_t index = size_t(pos - begin_);
    const bool append = index == size() && size_t(cap_ - end_) >= n;
    if (index == 0 && !append) {
      if (size_t(begin_ - buf_) < n) Move(std::max(size(), n), size_t(cap_ - end_));
      begin_ -= n;
      return begin_;
    }
    if (size_t(cap_ - end_) < n) Move(size_t(begin_ - buf_), std::max(size(), n));
    T* at = begin_ + index;
    // Each element from the last one down to `pos` goes n places back, made
    // anew there; the ones it leaves behind are ended.
    for (T* p = end_; p != at;) {
      --p;
      ::new (static_cast<void*>(p + n)) T(std::move(*p));
      std::destroy_at(p);
    }
    end_ += n;
    return at;
  }
  // The elements moved into a new block with that much room in front and
  // behind.
  void Move(size_t front, size_t back) {
    const size_t n = size();
    T* block = std::allocator<T>().allocate(std::max<size_t>(front + n + back, 1));
    T* first = block + front;
    for (size_t i = 0; i < n; ++i) {
      ::new (static_cast<void*>(first + i)) T(std::move(begin_[i]));
      std::destroy_at(begin_ + i);
    }
    Free();
    buf_ = block;
    begin_ = first;
    end_ = first + n;
    cap_ = block + std::max<size_t>(front + n + back, 1);
  }
  void Free() {
    if (buf_) std::allocator<T>().deallocate(buf_, size_t(cap_ - buf_));
    buf_ = begin_ = end_ = cap_ = nullptr;
  }
  void Swap(FrontVector& other) noexcept {
    std::swap(buf_, other.buf_);
    std::swap(begin_, other.begin_);
    std::swap(end_, other.end_);
    std::swap(cap_, other.cap_);
  }

  T* buf_ = nullptr;
  T* begin_ = nullptr;
  T* end_ = nullptr;
  T* cap_ = nullptr;
};
