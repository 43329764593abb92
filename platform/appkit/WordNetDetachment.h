#pragma once
// WordNet's rules of detachment (morphy(7WN)): a word that ends with `ending` may be the
// inflection of the word that ends with `replacement` instead, which the WordNet index must then
// hold. Nouns, verbs and adjectives have rules; adverbs none. The look-up pop-up and the word
// lists' generator both find base forms by them, as WordNet's own searches do.
#include <string_view>

struct WordNetDetachment {
  std::string_view ending;
  std::string_view replacement;
};

constexpr WordNetDetachment kWordNetNounRules[] = {{"s", ""},     {"ses", "s"},   {"xes", "x"},   {"zes", "z"},
                                                   {"ches", "ch"}, {"shes", "sh"}, {"men", "man"}, {"ies", "y"}};
constexpr WordNetDetachment kWordNetVerbRules[] = {{"s", ""},  {"ies", "y"}, {"es", "e"},  {"es", ""},
                                                   {"ed", "e"}, {"ed", ""},   {"ing", "e"}, {"ing", ""}};
constexpr WordNetDetachment kWordNetAdjectiveRules[] = {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}};
