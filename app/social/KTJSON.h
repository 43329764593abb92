#pragma once
// The JSON facade: one reader and one writer behind one interface. Its own trace changes only
// when one of its operations fails (then it copies the failing part's trace); a success leaves
// the copy of the last failure in place. The error place, when given, receives the outermost
// record of the trace, whose underlying errors lead back to the first.
#include "KTJsonParser.h"
#include "KTJsonWriter.h"

class KTJSON : public KTJsonBase {
 public:
  static Ref<KTJSON> create();
  void init() override;

  std::optional<Value> objectWithString(std::optional<std::string_view> text);
  std::optional<Value> objectWithString_allowScalar_error(std::optional<std::string_view> text, bool allowScalar,
                                                          Ref<NSError>* error);
  std::optional<Value> objectWithString_error(std::optional<std::string_view> text, Ref<NSError>* error) {
    return objectWithString_allowScalar_error(text, false, error);
  }
  std::optional<Value> fragmentWithString_error(std::optional<std::string_view> text, Ref<NSError>* error) {
    return objectWithString_allowScalar_error(text, true, error);
  }

  std::optional<std::string> stringWithObject(const Value& value);
  std::optional<std::string> stringWithObject_allowScalar_error(const Value& value, bool allowScalar, Ref<NSError>* error);
  std::optional<std::string> stringWithObject_error(const Value& value, Ref<NSError>* error) {
    return stringWithObject_allowScalar_error(value, false, error);
  }
  std::optional<std::string> stringWithFragment_error(const Value& value, Ref<NSError>* error) {
    return stringWithObject_allowScalar_error(value, true, error);
  }

  // The reader's limit; setting it sets both parts'.
  std::uint64_t maxDepth() const override;
  void setMaxDepth(std::uint64_t depth) override;
  bool humanReadable() const { return jsonWriter_->humanReadable(); }
  void setHumanReadable(bool on) { jsonWriter_->setHumanReadable(on); }
  bool sortKeys() const { return jsonWriter_->sortKeys(); }
  void setSortKeys(bool on) { jsonWriter_->setSortKeys(on); }

  std::string className() const override { return "KTJSON"; }

 private:
  // Copies a part's trace after its failure and hands out the outermost record.
  void failed(const KTJsonBase& part, Ref<NSError>* error);

  Ref<KTJsonWriter> jsonWriter_;
  Ref<KTJsonParser> jsonParser_;
};
