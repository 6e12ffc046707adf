#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/Registry.h"
#include "platform/Dynamic.h"
#include "platform/Error.h"

// The console's small expression language: literals (numbers, strings, true, false, null, arrays
// and JSON objects), names, typed declarations ("var x : Int = 1"), field reads and writes, index
// reads and writes, calls, arithmetic, comparisons and logic, statements separated by ";". It
// reaches only the names registered with its interpreter and, through them, the members the
// reflection registry declares: nothing in it opens files, starts processes or reaches the network.
namespace flixel::system::debug::console::script {

// Every parse and run error of the language. The kind tells them apart; EInvalidAccess carries the
// field read or written on nothing.
class ScriptError : public platform::Error {
public:
    enum class Kind {
        EUnexpected,
        EUnexpectedEnd,
        EUnterminatedString,
        EInvalidChar,
        ETooDeep,
        EUnknownVariable,
        EInvalidAccess,
        EInvalidOp,
        ENotAFunction,
        ECustom
    };
    ScriptError(Kind kind_, const std::string& message, std::string detail_ = "")
        : platform::Error(message), kind(kind_), detail(std::move(detail_)) {}
    Kind kind;
    // The token, name or field the error is about.
    std::string detail;
};

struct Expr;
using ExprPtr = std::shared_ptr<const Expr>;

struct Expr {
    enum class Kind {
        Const,
        Ident,
        Var,
        Field,
        Index,
        Call,
        Binop,
        Unop,
        Assign,
        ArrayDecl,
        ObjectDecl,
        Block
    };
    Kind kind = Kind::Const;
    platform::Dynamic value;          // Const
    std::string name;                 // Ident, Var, Field, Binop/Unop/Assign operator
    std::optional<std::string> type;  // Var: the declared type, not checked
    std::vector<std::string> keys;    // ObjectDecl
    std::vector<ExprPtr> args;        // operands, elements, arguments, statements
};

// Text to expression trees. Nesting deeper than MAX_DEPTH is refused before it is followed.
class Parser {
public:
    static constexpr int MAX_DEPTH = 200;
    // Quoted keys in object literals.
    bool allowJSON = false;
    // Type annotations on declarations.
    bool allowTypes = false;

    // One statement gives its own tree, several a block. Raises ScriptError.
    ExprPtr parseString(const std::string& text, const std::string& origin = "");

private:
    struct Token {
        enum class Kind { End, Int, Float, String, Ident, Op, Punct } kind = Kind::End;
        std::string text;
        platform::Dynamic value;
        size_t pos = 0;
    };
    void tokenize(const std::string& text);
    const Token& peek() const { return _tokens[_at]; }
    Token next() { return _tokens[_at < _tokens.size() - 1 ? _at++ : _at]; }
    bool isPunct(const char* p) const;
    bool isOp(const char* op) const;
    void expectPunct(const char* p);
    [[noreturn]] void unexpected(const Token& t) const;

    ExprPtr statement();
    ExprPtr expression();
    ExprPtr binary(int level);
    ExprPtr unary();
    ExprPtr postfix();
    ExprPtr primary();
    std::string typePath();

    std::vector<Token> _tokens;
    size_t _at = 0;
    int _depth = 0;
};

// Evaluates trees. Names resolve to the locals, then to the registered variables.
class Interp {
public:
    using Value = reflect::Value;
    static constexpr int MAX_DEPTH = 400;

    std::map<std::string, Value> variables;
    std::map<std::string, Value> locals;

    Interp() = default;
    virtual ~Interp() = default;

    Value expr(const ExprPtr& e);

    // The field read and write every member access goes through.
    virtual Value get(const Value& object, const std::string& field);
    virtual Value set(const Value& object, const std::string& field, const Value& value);

private:
    Value eval(const Expr& e);
    Value call(const Expr& e);
    Value assign(const Expr& target, const Value& value);
    Value binop(const std::string& op, const Value& a, const Value& b);
    Value resolve(const std::string& name);
    int _depth = 0;
};

}  // namespace flixel::system::debug::console::script
