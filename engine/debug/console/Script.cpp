/*
 * Turns a command's text into an expression tree and evaluates it. The parser first cuts the text
 * into tokens, then descends from statement() through assignment, binary, unary and postfix forms
 * to primary(), each level calling the next tighter one. The interpreter walks the tree with
 * eval(), looking names up in locals and then in variables, and reaches engine objects through
 * reflection. Both halves count their nesting in a _depth member, and failures surface as
 * ScriptError, into which platform errors from field access and calls are converted.
 */
#include "engine/debug/console/Script.h"

#include <cctype>
#include <cmath>
#include <cstring>

#include "platform/Number.h"

namespace flixel::system::debug::console::script {

namespace {

using Kind = ScriptError::Kind;

// Fills the node before handing it out as a pointer to const. Nodes that need more than a name and
// children, such as Var with its type or a record with its keys, are built by hand in the parser.
ExprPtr make(Expr::Kind kind, std::string name = "", std::vector<ExprPtr> args = {}) {
    auto e = std::make_shared<Expr>();
    e->kind = kind;
    e->name = std::move(name);
    e->args = std::move(args);
    return e;
}

// Binary operators by level, loosest first.
const std::vector<std::vector<std::string>> LEVELS = {
    {"||"}, {"&&"}, {"==", "!="}, {"<", "<=", ">", ">="}, {"+", "-"}, {"*", "/", "%"}};

// The tokenizer takes the first entry that matches, so two-character operators must stand before
// the single characters they begin with. With "<" ahead of "<=", the text "a <= b" would be read
// as "<" followed by "=".
const char* const OPS[] = {"+=", "-=", "*=", "/=", "==", "!=", "<=", ">=", "&&", "||",
                           "+",  "-",  "*",  "/",  "%",  "<",  ">",  "=",  "!"};

// Bounds recursion, so that deeply nested input ends in a script error rather than an exhausted
// stack. The count falls again when the guard leaves scope, also when an exception unwinds.
struct DepthGuard {
    int& depth;
    DepthGuard(int& d, int limit, const char* what) : depth(d) {
        if (++depth > limit) {
            // A constructor that throws gets no destructor call, so the count is taken back here;
            // otherwise it would stay one too high.
            --depth;
            throw ScriptError(Kind::ETooDeep, std::string(what) + " nested too deeply");
        }
    }
    ~DepthGuard() { --depth; }
};

}  // namespace

// ---- Parser ----

void Parser::tokenize(const std::string& text) {
    _tokens.clear();
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        // The ctype functions need a value in the unsigned char range, hence the casts throughout
        // this method.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isspace(c)) {
            ++i;
            continue;
        }
        Token t;
        t.pos = i;
        // A dot opens a number only when a digit follows: ".5" is a number, while the dot in "a.b"
        // stays punctuation. A minus sign is never part of a number; unary() applies it.
        if (std::isdigit(c) ||
            (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(text[i + 1])))) {
            size_t j = i;
            bool isFloat = false;
            if (c == '0' && j + 1 < n && (text[j + 1] == 'x' || text[j + 1] == 'X')) {
                j += 2;
                while (j < n && std::isxdigit(static_cast<unsigned char>(text[j]))) ++j;
            } else {
                while (j < n && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
                // The same rule inside a number: in "5.x" the number ends at 5 and the dot is left
                // for a field access.
                if (j < n && text[j] == '.' && j + 1 < n &&
                    std::isdigit(static_cast<unsigned char>(text[j + 1]))) {
                    isFloat = true;
                    ++j;
                    while (j < n && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
                }
                if (j < n && (text[j] == 'e' || text[j] == 'E')) {
                    // Looks ahead with k and moves j only once a digit is found. So "2e3" is one
                    // Float, while "2em" gives the Int 2 and then the name "em".
                    size_t k = j + 1;
                    if (k < n && (text[k] == '+' || text[k] == '-')) ++k;
                    if (k < n && std::isdigit(static_cast<unsigned char>(text[k]))) {
                        isFloat = true;
                        j = k;
                        while (j < n && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
                    }
                }
            }
            t.text = text.substr(i, j - i);
            if (!isFloat) {
                // Text that does not parse as an Int is read as a Float instead of being refused.
                if (auto v = platform::parseInt(t.text)) {
                    t.kind = Token::Kind::Int;
                    t.value = *v;
                } else {
                    t.kind = Token::Kind::Float;
                    t.value = platform::parseFloat(t.text);
                }
            } else {
                t.kind = Token::Kind::Float;
                t.value = platform::parseFloat(t.text);
            }
            i = j;
        } else if (std::isalpha(c) || c == '_') {
            size_t j = i;
            while (j < n && (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_')) ++j;
            t.kind = Token::Kind::Ident;
            t.text = text.substr(i, j - i);
            i = j;
        } else if (c == '"' || c == '\'') {
            std::string s;
            size_t j = i + 1;
            bool closed = false;
            while (j < n) {
                char d = text[j++];
                if (d == static_cast<char>(c)) {
                    closed = true;
                    break;
                }
                // Any other escaped character stands for itself, which covers quotes and the
                // backslash. A backslash that ends the text is added as it is, and the string then
                // fails as unterminated.
                if (d == '\\' && j < n) {
                    char e = text[j++];
                    switch (e) {
                        case 'n':
                            s += '\n';
                            break;
                        case 't':
                            s += '\t';
                            break;
                        case 'r':
                            s += '\r';
                            break;
                        case '0':
                            s += '\0';
                            break;
                        default:
                            s += e;
                            break;
                    }
                } else {
                    s += d;
                }
            }
            if (!closed) throw ScriptError(Kind::EUnterminatedString, "Unterminated string");
            t.kind = Token::Kind::String;
            // The text keeps the quotes and escapes as typed, for error messages; the value holds
            // the decoded string.
            t.text = text.substr(i, j - i);
            t.value = s;
            i = j;
        } else {
            const char* op = nullptr;
            for (const char* candidate : OPS)
                if (text.compare(i, std::strlen(candidate), candidate) == 0) {
                    op = candidate;
                    break;
                }
            if (op) {
                t.kind = Token::Kind::Op;
                t.text = op;
                i += t.text.size();
            } else if (std::strchr("()[]{},;:.", static_cast<int>(c)) && c) {
                // The test of c keeps a NUL byte out of this branch, because strchr also finds the
                // string's own terminator.
                t.kind = Token::Kind::Punct;
                t.text = std::string(1, static_cast<char>(c));
                ++i;
            } else {
                throw ScriptError(Kind::EInvalidChar,
                                  "Invalid character: " + std::string(1, static_cast<char>(c)),
                                  std::string(1, static_cast<char>(c)));
            }
        }
        _tokens.push_back(std::move(t));
    }
    // The closing End token lets the parser peek after the last real token without a bounds check,
    // and marks where a command stopped too early.
    Token end;
    end.pos = n;
    _tokens.push_back(end);
}

bool Parser::isPunct(const char* p) const {
    return peek().kind == Token::Kind::Punct && peek().text == p;
}

bool Parser::isOp(const char* op) const {
    return peek().kind == Token::Kind::Op && peek().text == op;
}

// Throws on both paths, and callers count on it not returning: they consume the next token right
// after the check. The separate kind for the end lets an incomplete command be told from a wrong
// one.
void Parser::unexpected(const Token& t) const {
    if (t.kind == Token::Kind::End) throw ScriptError(Kind::EUnexpectedEnd, "Unexpected end of command");
    throw ScriptError(Kind::EUnexpected, "Unexpected " + t.text, t.text);
}

void Parser::expectPunct(const char* p) {
    if (!isPunct(p)) unexpected(peek());
    next();
}

ExprPtr Parser::parseString(const std::string& text, const std::string&) {
    // Tokens, position and depth belong to the parser and are set afresh for each text, so a
    // command that failed halfway leaves nothing behind for the next.
    tokenize(text);
    _at = 0;
    _depth = 0;
    std::vector<ExprPtr> statements;
    while (peek().kind != Token::Kind::End) {
        statements.push_back(statement());
        // A final ";" is accepted, since the loop then meets the End token. An empty statement is
        // not: in "a;;" the second ";" is unexpected.
        if (peek().kind == Token::Kind::End) break;
        expectPunct(";");
    }
    if (statements.empty()) throw ScriptError(Kind::EUnexpectedEnd, "Unexpected end of command");
    // A single statement is not wrapped in a Block, and that decides how long its names live. "var
    // a = 1" typed alone leaves a for later commands, while in "var a = 1; a + 1" it ends with the
    // block.
    if (statements.size() == 1) return statements.front();
    return make(Expr::Kind::Block, "", std::move(statements));
}

// Rebuilds the type as text, recursing for parameters, so "Map<String, Int>" becomes
// "Map<String,Int>". Nested closers such as ">>" work because the operator table has no such entry
// and yields two ">" tokens. The evaluator does not check values against the type.
std::string Parser::typePath() {
    if (peek().kind != Token::Kind::Ident) unexpected(peek());
    std::string type = next().text;
    while (isPunct(".")) {
        next();
        if (peek().kind != Token::Kind::Ident) unexpected(peek());
        type += "." + next().text;
    }
    if (isOp("<")) {
        next();
        type += "<" + typePath();
        while (isPunct(",")) {
            next();
            type += "," + typePath();
        }
        if (!isOp(">")) unexpected(peek());
        next();
        type += ">";
    }
    return type;
}

ExprPtr Parser::statement() {
    if (peek().kind == Token::Kind::Ident && peek().text == "var") {
        next();
        if (peek().kind != Token::Kind::Ident) unexpected(peek());
        auto decl = std::make_shared<Expr>();
        decl->kind = Expr::Kind::Var;
        decl->name = next().text;
        if (isPunct(":")) {
            if (!allowTypes) unexpected(peek());
            next();
            decl->type = typePath();
        }
        if (isOp("=")) {
            next();
            decl->args.push_back(expression());
        }
        // Without an initial value args stays empty, which eval() takes as null.
        return decl;
    }
    return expression();
}

ExprPtr Parser::expression() {
    // Shares its counter with unary() and primary(), so one pair of parentheses adds two levels:
    // one in primary() and one here.
    DepthGuard guard(_depth, MAX_DEPTH, "Expression");
    ExprPtr left = binary(0);
    for (const char* op : {"=", "+=", "-=", "*=", "/="}) {
        if (!isOp(op)) continue;
        next();
        // Only a name, a field or an index can be written to, so "a + 1 = 2" fails here, before
        // its right side is parsed.
        const Expr::Kind k = left->kind;
        if (k != Expr::Kind::Ident && k != Expr::Kind::Field && k != Expr::Kind::Index)
            throw ScriptError(Kind::EInvalidOp, std::string("Invalid assignment with ") + op, op);
        // The right side is a whole expression again, which makes assignment group to the right:
        // "a = b = 3" is a = (b = 3).
        return make(Expr::Kind::Assign, op, {left, expression()});
    }
    return left;
}

// Each level reads its operands from the next tighter one. For "1 + 2 * 3" the "+" level takes 1,
// then asks the "*" level for its right operand and gets 2 * 3 whole.
ExprPtr Parser::binary(int level) {
    if (level >= static_cast<int>(LEVELS.size())) return unary();
    ExprPtr left = binary(level + 1);
    for (;;) {
        bool matched = false;
        for (const std::string& op : LEVELS[static_cast<size_t>(level)]) {
            if (!isOp(op.c_str())) continue;
            next();
            // The result becomes the left operand of the next round, so equal levels group to the
            // left: "a - b - c" is (a - b) - c.
            left = make(Expr::Kind::Binop, op, {left, binary(level + 1)});
            matched = true;
            break;
        }
        if (!matched) return left;
    }
}

ExprPtr Parser::unary() {
    if (isOp("-") || isOp("!")) {
        // This method calls itself for "!!a" or "--a" without passing through expression(), so it
        // needs a guard of its own.
        DepthGuard guard(_depth, MAX_DEPTH, "Expression");
        std::string op = next().text;
        return make(Expr::Kind::Unop, op, {unary()});
    }
    return postfix();
}

// Wraps what it has so far in a new node for each suffix, so "a.b(1)[2]" becomes an index of a
// call of a field. Suffixes bind tighter than a sign: "-a.b" negates the field.
ExprPtr Parser::postfix() {
    ExprPtr e = primary();
    for (;;) {
        if (isPunct(".")) {
            next();
            if (peek().kind != Token::Kind::Ident) unexpected(peek());
            e = make(Expr::Kind::Field, next().text, {e});
        } else if (isPunct("(")) {
            next();
            // The callee takes slot 0 and the arguments follow; call() relies on this layout.
            std::vector<ExprPtr> args{e};
            if (!isPunct(")")) {
                args.push_back(expression());
                while (isPunct(",")) {
                    next();
                    args.push_back(expression());
                }
            }
            expectPunct(")");
            e = make(Expr::Kind::Call, "", std::move(args));
        } else if (isPunct("[")) {
            next();
            ExprPtr index = expression();
            expectPunct("]");
            e = make(Expr::Kind::Index, "", {e, index});
        } else {
            return e;
        }
    }
}

ExprPtr Parser::primary() {
    DepthGuard guard(_depth, MAX_DEPTH, "Expression");
    Token t = next();
    switch (t.kind) {
        case Token::Kind::Int:
        case Token::Kind::Float:
        case Token::Kind::String: {
            auto e = make(Expr::Kind::Const);
            // The node was made one line above and has no other owner yet, so dropping const to
            // fill it affects nobody else.
            std::const_pointer_cast<Expr>(e)->value = t.value;
            return e;
        }
        case Token::Kind::Ident: {
            if (t.text == "true" || t.text == "false" || t.text == "null") {
                auto e = make(Expr::Kind::Const);
                // For null the node keeps its default value.
                if (t.text != "null") std::const_pointer_cast<Expr>(e)->value = t.text == "true";
                return e;
            }
            // Declarations belong to statement(), so "var" inside an expression is refused instead
            // of being read as a name.
            if (t.text == "var") unexpected(t);
            return make(Expr::Kind::Ident, t.text);
        }
        case Token::Kind::Punct:
            if (t.text == "(") {
                ExprPtr inner = expression();
                expectPunct(")");
                return inner;
            }
            if (t.text == "[") {
                std::vector<ExprPtr> items;
                // The closing bracket is tested again after each comma, so "[]" and a trailing
                // comma as in "[1, 2,]" are both accepted.
                while (!isPunct("]")) {
                    items.push_back(expression());
                    if (!isPunct(",")) break;
                    next();
                }
                expectPunct("]");
                return make(Expr::Kind::ArrayDecl, "", std::move(items));
            }
            if (t.text == "{") {
                auto obj = std::make_shared<Expr>();
                obj->kind = Expr::Kind::ObjectDecl;
                while (!isPunct("}")) {
                    // Keys and values are appended in step: keys[i] names args[i], and eval()
                    // pairs them by index.
                    Token key = next();
                    if (key.kind == Token::Kind::Ident || (allowJSON && key.kind == Token::Kind::String))
                        obj->keys.push_back(key.kind == Token::Kind::String ? key.value.asString()
                                                                            : key.text);
                    else
                        unexpected(key);
                    expectPunct(":");
                    obj->args.push_back(expression());
                    if (!isPunct(",")) break;
                    next();
                }
                expectPunct("}");
                return obj;
            }
            unexpected(t);
        default:
            unexpected(t);
    }
}

// ---- Interp ----

namespace {

bool truthy(const reflect::Value& v) {
    // Objects count as true and a Bool as itself; null, numbers and strings raise an error rather
    // than being converted.
    if (v.isObject()) return true;
    const platform::Dynamic& d = v.dynamic();
    if (d.isBool()) return d.asBool();
    throw ScriptError(Kind::EInvalidOp, "Invalid operation: a condition must be a Bool");
}

// Plain values for arrays, records and function arguments: objects of the engine do not fit a
// dynamic value, and are refused rather than dropped.
platform::Dynamic plain(const reflect::Value& v, const char* where) {
    if (!v.asObject().isNull() && !v.asObject().isRecord())
        throw ScriptError(Kind::EInvalidOp,
                          std::string("Invalid operation: an engine object cannot go into ") + where);
    return v.dynamic();
}

std::string textOf(const reflect::Value& v) {
    const reflect::ObjectRef o = v.asObject();
    // Engine objects print as their class name, classes likewise. Null, records and plain values
    // use their own text form.
    if (!o.isNull() && !o.isRecord()) {
        if (o.staticsOf()) return o.staticsOf()->name();
        return o.classInfo() ? o.classInfo()->name() : "object";
    }
    return v.dynamic().toString();
}

}  // namespace

Interp::Value Interp::expr(const ExprPtr& e) {
    if (!e) return Value();
    return eval(*e);
}

Interp::Value Interp::resolve(const std::string& name) {
    // Locals come first, so a declared name hides a registered object of the same name until the
    // local goes away.
    if (auto it = locals.find(name); it != locals.end()) return it->second;
    if (auto it = variables.find(name); it != variables.end()) return it->second;
    throw ScriptError(Kind::EUnknownVariable, "Unknown variable: " + name, name);
}

Interp::Value Interp::eval(const Expr& e) {
    // Also bounds chains that the parser builds in a loop: "1 + 1 + 1" nests one level to the left
    // for each "+", which binary() does not count.
    DepthGuard guard(_depth, MAX_DEPTH, "Evaluation");
    switch (e.kind) {
        case Expr::Kind::Const:
            return Value(e.value);
        case Expr::Kind::Ident:
            return resolve(e.name);
        case Expr::Kind::Var: {
            Value v = e.args.empty() ? Value() : eval(*e.args[0]);
            // Declaring a name again simply replaces it. Outside a Block the local stays for later
            // commands.
            locals[e.name] = v;
            return v;
        }
        case Expr::Kind::Field:
            return get(eval(*e.args[0]), e.name);
        case Expr::Kind::Index: {
            Value target = eval(*e.args[0]);
            Value index = eval(*e.args[1]);
            if (target.isNull())
                throw ScriptError(Kind::EInvalidAccess, "Invalid access to an index of null", "");
            const platform::Dynamic& d = target.dynamic();
            // Reading takes a negative index as 0, whereas assign() refuses to write to one.
            if (d.isArray() && index.dynamic().isNumber())
                return Value(d.at(static_cast<size_t>(std::max(0, index.dynamic().asInt()))));
            // A string index is a field access, so a["b"] reads the same field as a.b.
            if (index.dynamic().isString()) return get(target, index.dynamic().asString());
            throw ScriptError(Kind::EInvalidOp, "Invalid operation: index");
        }
        case Expr::Kind::Call:
            return call(e);
        case Expr::Kind::Unop: {
            Value v = eval(*e.args[0]);
            if (e.name == "!") return Value(!truthy(v));
            if (!v.dynamic().isNumber()) throw ScriptError(Kind::EInvalidOp, "Invalid operation: -", "-");
            // Negated in 64 bits, because the positive counterpart of the smallest Int,
            // 2147483648, does not fit in 32.
            if (v.dynamic().isInt())
                return Value(platform::Dynamic(-static_cast<int64_t>(v.dynamic().asInt())));
            return Value(-v.dynamic().asFloat());
        }
        case Expr::Kind::Binop: {
            // Handled before both operands are evaluated, so the right side runs only when the
            // left has not settled the result: "false && f()" does not call f.
            if (e.name == "&&") return Value(truthy(eval(*e.args[0])) && truthy(eval(*e.args[1])));
            if (e.name == "||") return Value(truthy(eval(*e.args[0])) || truthy(eval(*e.args[1])));
            Value a = eval(*e.args[0]);
            Value b = eval(*e.args[1]);
            return binop(e.name, a, b);
        }
        case Expr::Kind::Assign: {
            Value v = eval(*e.args[1]);
            // A compound operator is cut to its first character: with a at 3, "a += 2" computes
            // binop("+", 3, 2) and stores 5. The target is evaluated here to be read and its parts
            // again in assign() to be written, so a call inside it runs twice.
            if (e.name != "=") v = binop(e.name.substr(0, 1), eval(*e.args[0]), v);
            return assign(*e.args[0], v);
        }
        case Expr::Kind::ArrayDecl: {
            platform::DynamicArray items;
            for (const auto& item : e.args) items.push_back(plain(eval(*item), "an array"));
            return Value(platform::Dynamic(std::move(items)));
        }
        case Expr::Kind::ObjectDecl: {
            platform::Dynamic record = platform::Dynamic::record();
            for (size_t i = 0; i < e.args.size(); ++i)
                record.set(e.keys[i], plain(eval(*e.args[i]), "a record"));
            return Value(record);
        }
        case Expr::Kind::Block: {
            // Names declared in a block end with it.
            std::map<std::string, Value> saved = locals;
            // The whole map is put back at the end, values included, while writes to registered
            // variables remain.
            Value last;
            try {
                for (const auto& statement : e.args) last = eval(*statement);
            } catch (...) {
                // A failing statement must restore the locals too, or half a block's names would
                // leak into the next command.
                locals = std::move(saved);
                throw;
            }
            locals = std::move(saved);
            return last;
        }
    }
    return Value();
}

Interp::Value Interp::call(const Expr& e) {
    const Expr& callee = *e.args[0];
    std::vector<Value> args;
    // Arguments are evaluated before the object or function they are passed to, so their side
    // effects come first.
    for (size_t i = 1; i < e.args.size(); ++i) args.push_back(eval(*e.args[i]));

    if (callee.kind == Expr::Kind::Field) {
        Value object = eval(*callee.args[0]);
        if (object.isNull())
            throw ScriptError(Kind::EInvalidAccess, "Invalid access to field " + callee.name, callee.name);
        reflect::ObjectRef ref = object.asObject();
        // Methods of engine objects and classes go through reflection, which takes the arguments
        // as Values, so engine objects may be among them. A record's function is an ordinary field
        // and is fetched below.
        if (!ref.isNull() && !ref.isRecord()) {
            try {
                return reflect::MethodRef(ref, callee.name).callWith(args);
            } catch (const ScriptError&) {
                // A script error keeps its own kind; only other platform errors become ECustom.
                throw;
            } catch (const platform::Error& error) {
                throw ScriptError(Kind::ECustom, error.what());
            }
        }
    }
    Value fn = eval(callee);
    if (!fn.dynamic().isFunction()) throw ScriptError(Kind::ENotAFunction, "Invalid call: not a function");
    std::vector<platform::Dynamic> plainArgs;
    // Functions held as dynamic values accept plain arguments only, so an engine object among them
    // raises an error here.
    for (const Value& a : args) plainArgs.push_back(plain(a, "a function's arguments"));
    try {
        return Value(fn.dynamic().call(plainArgs));
    } catch (const ScriptError&) {
        throw;
    } catch (const platform::Error& error) {
        throw ScriptError(Kind::ECustom, error.what());
    }
}

Interp::Value Interp::assign(const Expr& target, const Value& value) {
    switch (target.kind) {
        case Expr::Kind::Ident:
            // Writing to a name that is not a local creates or replaces a variable, so "x = 5"
            // without "var" outlives the block it stands in.
            if (locals.count(target.name))
                locals[target.name] = value;
            else
                variables[target.name] = value;
            return value;
        case Expr::Kind::Field:
            return set(eval(*target.args[0]), target.name, value);
        case Expr::Kind::Index: {
            Value object = eval(*target.args[0]);
            Value index = eval(*target.args[1]);
            const platform::Dynamic& d = object.dynamic();
            if (d.isArray() && index.dynamic().isNumber() && index.dynamic().asInt() >= 0) {
                auto& list = d.asArray();
                const auto i = static_cast<size_t>(index.dynamic().asInt());
                // Arrays grow to the index written, as scripts expect; a far index is refused.
                if (i > list.size() + 1024)
                    throw ScriptError(Kind::EInvalidOp, "Invalid operation: index too far");
                // Writing index 5 of a 3-element array resizes it to 6, leaving default values at
                // 3 and 4. For that array 1027 is the last index accepted.
                if (i >= list.size()) list.resize(i + 1);
                list[i] = plain(value, "an array");
                return value;
            }
            if (index.dynamic().isString()) return set(object, index.dynamic().asString(), value);
            throw ScriptError(Kind::EInvalidOp, "Invalid operation: index");
        }
        default:
            // expression() lets no other kind of target through, so only a tree built in another
            // way gets here.
            throw ScriptError(Kind::EInvalidOp, "Invalid assignment");
    }
}

Interp::Value Interp::binop(const std::string& op, const Value& a, const Value& b) {
    if (op == "==" || op == "!=") {
        bool equal;
        // If either side is an object, the two references are compared; otherwise the plain values
        // are.
        if (a.isObject() || b.isObject())
            equal = a.asObject() == b.asObject();
        else
            equal = a.dynamic() == b.dynamic();
        return Value(op == "==" ? equal : !equal);
    }
    const platform::Dynamic& x = a.dynamic();
    const platform::Dynamic& y = b.dynamic();
    // One string is enough to join the two as text. Since "+" groups to the left, 1 + 2 + "a" adds
    // the numbers first and then joins.
    if (op == "+" && (x.isString() || y.isString())) return Value(textOf(a) + textOf(b));
    if (!x.isNumber() || !y.isNumber() || a.isObject() || b.isObject())
        throw ScriptError(Kind::EInvalidOp, "Invalid operation: " + op, op);
    const bool ints = x.isInt() && y.isInt();
    const double p = x.asFloat();
    const double q = y.asFloat();
    // Sums, differences and products are computed as doubles and go back to Int only if both
    // operands were Ints and the result fits. So 2147483647 + 1 yields a Float instead of wrapping
    // around.
    auto number = [ints](double r) {
        if (ints && std::fabs(r) <= 2147483647.0) return Value(platform::Dynamic(static_cast<int32_t>(r)));
        return Value(r);
    };
    if (op == "+") return number(p + q);
    if (op == "-") return number(p - q);
    if (op == "*") return number(p * q);
    // Skips number(), so two Ints are not cut to a whole result: 7 / 2 is 3.5. Dividing by zero
    // follows floating-point rules and does not throw.
    if (op == "/") return Value(p / q);
    if (op == "%") {
        // The 64-bit step avoids the overflow of the smallest Int % -1. A zero divisor goes to
        // fmod instead, which gives NaN where an integer remainder would be undefined. The sign
        // follows the left operand: -7 % 3 is -1.
        if (ints && y.asInt() != 0)
            return Value(
                platform::Dynamic(static_cast<int32_t>(static_cast<int64_t>(x.asInt()) % y.asInt())));
        return Value(std::fmod(p, q));
    }
    if (op == "<") return Value(p < q);
    if (op == "<=") return Value(p <= q);
    if (op == ">") return Value(p > q);
    if (op == ">=") return Value(p >= q);
    throw ScriptError(Kind::EInvalidOp, "Invalid operation: " + op, op);
}

Interp::Value Interp::get(const Value& object, const std::string& field) {
    if (object.isNull()) throw ScriptError(Kind::EInvalidAccess, "Invalid access to field " + field, field);
    const reflect::ObjectRef ref = object.asObject();
    if (!ref.isNull()) {
        try {
            return ref.get(field);
        } catch (const platform::Error& error) {
            throw ScriptError(Kind::ECustom, error.what());
        }
    }
    const platform::Dynamic& d = object.dynamic();
    // Plain strings and arrays offer only length, counted in bytes for a string; any other field
    // of a plain value reads as null instead of failing.
    if (field == "length" && d.isString()) return Value(static_cast<int32_t>(d.asString().size()));
    if (field == "length" && d.isArray()) return Value(static_cast<int32_t>(d.size()));
    return Value();
}

Interp::Value Interp::set(const Value& object, const std::string& field, const Value& value) {
    if (object.isNull()) throw ScriptError(Kind::EInvalidAccess, "Invalid access to field " + field, field);
    const reflect::ObjectRef ref = object.asObject();
    // Strings, arrays and numbers have no fields to write, so this fails where get() would return
    // null.
    if (ref.isNull()) throw ScriptError(Kind::EInvalidAccess, "Invalid access to field " + field, field);
    if (ref.isRecord()) {
        // Records hold plain values only, so an engine object is refused here, though it may be
        // written to an engine object's field below.
        ref.record()->set(field, plain(value, "a record"));
        return value;
    }
    try {
        ref.set(field, value);
    } catch (const platform::Error& error) {
        throw ScriptError(Kind::ECustom, error.what());
    }
    // Handing the value back lets assignments be chained.
    return value;
}

}  // namespace flixel::system::debug::console::script
