/*
 * Forwards reading to a parser and writing to a writer, both made in init(), so an object is
 * usable only after create() or init(). The reads and writes meet in the two methods ending in
 * allowScalar_error, which choose the part's entry point and call failed() only when the result is
 * none.
 */
#include "KTJSON.h"

Ref<KTJSON> KTJSON::create() {
  auto json = std::make_shared<KTJSON>();
  json->init();
  return json;
}

void KTJSON::init() {
  jsonWriter_ = KTJsonWriter::create();
  jsonParser_ = KTJsonParser::create();
  // Comes last because the base init() calls the virtual setMaxDepth(), which passes the default
  // of 512 on to both parts and skips a part that does not exist yet.
  KTJsonBase::init();
}

std::uint64_t KTJSON::maxDepth() const { return jsonParser_ ? jsonParser_->maxDepth() : kDefaultMaxDepth; }

void KTJSON::setMaxDepth(std::uint64_t depth) {
  if (jsonWriter_) jsonWriter_->setMaxDepth(depth);
  if (jsonParser_) jsonParser_->setMaxDepth(depth);
}

void KTJSON::failed(const KTJsonBase& part, Ref<NSError>* error) {
  copyErrorTrace(part);
  if (error) {
    // Read after the copy, so this is the failing part's trace.
    const auto* trace = errorTrace();
    *error = trace && !trace->empty() ? trace->back() : nullptr;
  }
}

std::optional<Value> KTJSON::objectWithString(std::optional<std::string_view> text) {
  return objectWithString_allowScalar_error(text, false, nullptr);
}

std::optional<Value> KTJSON::objectWithString_allowScalar_error(std::optional<std::string_view> text, bool allowScalar,
                                                                Ref<NSError>* error) {
  auto value = allowScalar ? jsonParser_->fragmentWithString(text) : jsonParser_->objectWithString(text);
  if (!value) failed(*jsonParser_, error);
  return value;
}

std::optional<std::string> KTJSON::stringWithObject(const Value& value) {
  return stringWithObject_allowScalar_error(value, false, nullptr);
}

std::optional<std::string> KTJSON::stringWithObject_allowScalar_error(const Value& value, bool allowScalar,
                                                                      Ref<NSError>* error) {
  auto text = allowScalar ? jsonWriter_->stringWithFragment(value) : jsonWriter_->stringWithObject(value);
  if (!text) failed(*jsonWriter_, error);
  return text;
}
