// SPDX-License-Identifier: MIT
// The clang-tidy module that ports code written for std::stack to lifo::Stack.
// Loaded with `clang-tidy --load`, it adds the checks lifo-port-*: four whose
// every warning carries the edit that ports the code (include, type, pop,
// constructor), and four whose warnings need a person (reference,
// protected-member, no-counterpart, macro). Every decision is made on the
// compiler's view of the code: a call is a std::stack's pop() because Clang
// resolved it to std::stack<T, C>::pop, not because of how it is spelt.

#include <clang-tidy/ClangTidyCheck.h>
#include <clang-tidy/ClangTidyModule.h>
#include <clang-tidy/ClangTidyModuleRegistry.h>
#include <clang/AST/ASTContext.h>
#include <clang/AST/DeclTemplate.h>
#include <clang/AST/ExprCXX.h>
#include <clang/AST/ParentMapContext.h>
#include <clang/AST/TypeLoc.h>
#include <clang/ASTMatchers/ASTMatchFinder.h>
#include <clang/ASTMatchers/ASTMatchers.h>
#include <clang/Analysis/CFG.h>
#include <clang/Basic/SourceManager.h>
#include <clang/Lex/Lexer.h>
#include <clang/Lex/PPCallbacks.h>
#include <clang/Lex/Preprocessor.h>
#include <llvm/ADT/DenseMap.h>
#include <llvm/ADT/DenseSet.h>
#include <llvm/ADT/SmallVector.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace lifo_port {
namespace {

using namespace clang;
using namespace clang::ast_matchers;
using clang::tidy::ClangTidyCheck;
using clang::tidy::ClangTidyContext;

// A specialization of std::stack, whatever its container.
auto stdStack()
{
    return classTemplateSpecializationDecl(hasName("::std::stack"));
}

// What the port makes of a std::stack<T, C>: lifo::Stack<T> where C is
// std::deque<T> or std::vector<T> with the standard allocator; nothing else
// has a counterpart.
struct StackKind {
    QualType element;
    bool ported{};  // C is a std::deque<T> or std::vector<T> with std::allocator<T>
    bool vector{};  // C is std::vector<T>, which lifo::Stack takes whole
    std::string container;
};

bool isStd(const NamedDecl* decl, llvm::StringRef name)
{
    return decl != nullptr && decl->getName() == name && decl->isInStdNamespace();
}

StackKind kindOf(const ClassTemplateSpecializationDecl& stack)
{
    const TemplateArgumentList& arguments = stack.getTemplateArgs();
    StackKind kind{arguments[0].getAsType(), false, false, {}};
    const QualType container = arguments[1].getAsType();
    PrintingPolicy policy{LangOptions{}};
    policy.SuppressTagKeyword = true;
    policy.SplitTemplateClosers = false;
    kind.container = container.getAsString(policy);
    const auto* specialization =
        dyn_cast_or_null<ClassTemplateSpecializationDecl>(container->getAsCXXRecordDecl());
    if (specialization == nullptr) {
        return kind;
    }
    const bool deque = isStd(specialization, "deque");
    kind.vector = isStd(specialization, "vector");
    if (!deque && !kind.vector) {
        return kind;
    }
    const TemplateArgumentList& held = specialization->getTemplateArgs();
    const QualType allocator = held[1].getAsType();
    const auto* standard =
        dyn_cast_or_null<ClassTemplateSpecializationDecl>(allocator->getAsCXXRecordDecl());
    kind.ported = isStd(standard, "allocator") &&
                  held[0].getAsType().getCanonicalType() == kind.element.getCanonicalType() &&
                  standard->getTemplateArgs()[0].getAsType().getCanonicalType() ==
                      kind.element.getCanonicalType();
    kind.vector = kind.vector && kind.ported;
    return kind;
}

const ClassTemplateSpecializationDecl* stackOf(QualType type)
{
    const auto* record = dyn_cast_or_null<ClassTemplateSpecializationDecl>(
        type.getNonReferenceType()->getAsCXXRecordDecl());
    return isStd(record, "stack") ? record : nullptr;
}

std::string textOf(SourceRange range, const MatchFinder::MatchResult& result)
{
    return Lexer::getSourceText(CharSourceRange::getTokenRange(range), *result.SourceManager,
                                result.Context->getLangOpts())
        .str();
}

// Whether code was written by a macro: its first token came from one. (A `>>`
// that closes two template argument lists is split by an expansion of its own,
// which is not a macro's.)
bool inMacro(SourceRange range)
{
    return range.getBegin().isMacroID();
}

// Whether type is a std::stack whose arguments are deduced: std::stack s(d).
bool deducedStack(TypeLoc type)
{
    const auto* deduced = type.getTypePtr()->getAs<DeducedTemplateSpecializationType>();
    return deduced != nullptr && isStd(deduced->getTemplateName().getAsTemplateDecl(), "stack");
}

// The spelling of a std::stack type: std::stack<T>, std::stack<T, C>,
// stack<T> under using namespace std, ::std::stack<T>, as a type, a template
// argument, a base, a qualifier or in a new expression.
auto stackTypeLoc()
{
    return templateSpecializationTypeLoc(unless(isExpansionInSystemHeader()),
                                         loc(qualType(hasDeclaration(stdStack()))));
}

// A std::stack built from arguments in the user's code (not by std::stack itself).
auto stackConstruction()
{
    return cxxConstructExpr(unless(isExpansionInSystemHeader()), hasType(stdStack()),
                            unless(argumentCountIs(0)),
                            unless(hasAncestor(cxxConstructorDecl(ofClass(stdStack())))));
}

// --- lifo-port-include --------------------------------------------------

class IncludeCheck : public ClangTidyCheck {
public:
    using ClangTidyCheck::ClangTidyCheck;

    void registerPPCallbacks(const SourceManager& sources, Preprocessor* preprocessor,
                             Preprocessor* /*expanded*/) override
    {
        sourceManager = &sources;
        struct Callbacks : PPCallbacks {
            IncludeCheck* check;
            const SourceManager* sources;
            Callbacks(IncludeCheck* owner, const SourceManager* manager)
                : check{owner}, sources{manager}
            {}
            void InclusionDirective(SourceLocation hash, const Token& /*token*/,
                                    llvm::StringRef name, bool angled, CharSourceRange nameRange,
                                    OptionalFileEntryRef /*file*/, llvm::StringRef /*searchPath*/,
                                    llvm::StringRef /*relative*/, const Module* /*module*/,
                                    SrcMgr::CharacteristicKind /*included*/) override
            {
                if (sources->isInSystemHeader(hash) || hash.isMacroID()) {
                    return;
                }
                const FileID file = sources->getFileID(hash);
                // The last include of the least depth of #if: past a header's guard, not
                // inside a block that a build may leave out.
                const int level = check->depth[file];
                const auto last = check->lastInclude.find(file);
                if (last == check->lastInclude.end() || level <= last->second.second) {
                    check->lastInclude[file] = {hash, level};
                }
                if (name == "stack/Stack.hpp") {
                    check->hasHeader.insert(file);
                } else if (angled && name == "stack") {
                    check->stackIncludes.push_back({file, nameRange});
                }
            }
            void If(SourceLocation at, SourceRange /*condition*/,
                    ConditionValueKind /*value*/) override
            {
                open(at);
            }
            void Ifdef(SourceLocation at, const Token& /*name*/,
                       const MacroDefinition& /*macro*/) override
            {
                open(at);
            }
            void Ifndef(SourceLocation at, const Token& /*name*/,
                        const MacroDefinition& /*macro*/) override
            {
                open(at);
            }
            void Endif(SourceLocation at, SourceLocation /*opened*/) override
            {
                --check->depth[sources->getFileID(at)];
            }
            void open(SourceLocation at) const { ++check->depth[sources->getFileID(at)]; }
        };
        preprocessor->addPPCallbacks(std::make_unique<Callbacks>(this, &sources));
    }

    void registerMatchers(MatchFinder* finder) override
    {
        finder->addMatcher(stackTypeLoc().bind("type"), this);
        finder->addMatcher(
            typeLoc(unless(isExpansionInSystemHeader()), loc(deducedTemplateSpecializationType()))
                .bind("type"),
            this);
    }

    void check(const MatchFinder::MatchResult& result) override
    {
        const auto* type = result.Nodes.getNodeAs<TypeLoc>("type");
        if (type->getAs<DeducedTemplateSpecializationTypeLoc>() && !deducedStack(*type)) {
            return;
        }
        const SourceManager& manager = *result.SourceManager;
        const SourceLocation at = manager.getFileLoc(type->getBeginLoc());
        if (at.isInvalid() || manager.isInSystemHeader(at)) {
            return;
        }
        // A std::stack that stays (in a macro, or with no counterpart) keeps <stack>.
        const auto* stack = stackOf(type->getType());
        if (inMacro(type->getSourceRange()) || (stack != nullptr && !kindOf(*stack).ported)) {
            keepsStd.insert(manager.getFileID(at));
        } else {
            usedIn.insert(manager.getFileID(at));
        }
    }

    void onEndOfTranslationUnit() override
    {
        for (const auto& [file, name] : stackIncludes) {
            if (hasHeader.contains(file)) {
                continue;  // ported already
            }
            if (keepsStd.contains(file)) {
                ported.insert(file);
                if (!usedIn.contains(file)) {
                    continue;  // every std::stack here stays
                }
                const SourceLocation next = lineAfter(name.getBegin());
                diag(next,
                     "lifo::Stack is declared in <stack/Stack.hpp>, beside the std::stack kept")
                    << FixItHint::CreateInsertion(next, "#include <stack/Stack.hpp>\n");
            } else {
                diag(name.getBegin(), "lifo::Stack is declared in <stack/Stack.hpp>")
                    << FixItHint::CreateReplacement(name, "<stack/Stack.hpp>");
            }
            ported.insert(file);
        }
        // A file that has std::stack from elsewhere includes what it uses: <stack/Stack.hpp>
        // where it is ported, <stack> where a std::stack stays, as the other's may go.
        llvm::DenseSet<FileID> users = usedIn;
        users.insert(keepsStd.begin(), keepsStd.end());
        for (const FileID file : users) {
            if (ported.contains(file) || llvm::any_of(stackIncludes, [&](const auto& include) {
                    return include.first == file;
                })) {
                continue;
            }
            std::string includes;
            if (keepsStd.contains(file)) {
                includes += "#include <stack>\n";
            }
            if (usedIn.contains(file) && !hasHeader.contains(file)) {
                includes += "#include <stack/Stack.hpp>\n";
            }
            if (includes.empty()) {
                continue;
            }
            // After the file's last #include (outside any #if but a guard's), or at its top.
            const auto last = lastInclude.find(file);
            const SourceLocation at = last == lastInclude.end()
                                          ? sourceManager->getLocForStartOfFile(file)
                                          : lineAfter(last->second.first);
            diag(at, "this file uses std::stack without including <stack> itself")
                << FixItHint::CreateInsertion(at, includes);
        }
        stackIncludes.clear();
        usedIn.clear();
        keepsStd.clear();
        hasHeader.clear();
        ported.clear();
        lastInclude.clear();
        depth.clear();
    }

private:
    // The start of the line after the one where at is.
    [[nodiscard]] SourceLocation lineAfter(SourceLocation at) const
    {
        const SourceManager& manager = *sourceManager;
        const FileID file = manager.getFileID(at);
        const unsigned line = manager.getSpellingLineNumber(at);
        return manager.translateLineCol(file, line + 1, 1);
    }

    const SourceManager* sourceManager{};
    // What the preprocessor saw of each of the user's files.
    llvm::SmallVector<std::pair<FileID, CharSourceRange>, 2> stackIncludes;
    llvm::DenseSet<FileID> usedIn;
    llvm::DenseSet<FileID> keepsStd;
    llvm::DenseSet<FileID> hasHeader;  // includes <stack/Stack.hpp> already
    llvm::DenseSet<FileID> ported;     // its <stack> include is ported
    llvm::DenseMap<FileID, std::pair<SourceLocation, int>> lastInclude;  // and its #if depth
    llvm::DenseMap<FileID, int> depth;  // of #if where the preprocessor is
};

// --- lifo-port-type -----------------------------------------------------

// std::stack<T>, std::stack<T, std::deque<T>> and std::stack<T, std::vector<T>>
// become lifo::Stack<T>, as T is written; a deduced std::stack, lifo::Stack.
// The two edits leave T's own spelling alone, so that a stack of stacks is
// ported from the inside too.
class TypeCheck : public ClangTidyCheck {
public:
    using ClangTidyCheck::ClangTidyCheck;

    void registerMatchers(MatchFinder* finder) override
    {
        const auto whole = elaboratedTypeLoc(hasNamedTypeLoc(stackTypeLoc().bind("type")));
        finder->addMatcher(whole.bind("whole"), this);
        // Clang 16 finds a const std::stack<T> only through its qualifier.
        finder->addMatcher(qualifiedTypeLoc(hasUnqualifiedLoc(whole.bind("whole"))), this);
        finder->addMatcher(
            nestedNameSpecifierLoc(specifiesTypeLoc(stackTypeLoc().bind("type"))).bind("qualifier"),
            this);
        finder->addMatcher(
            typeLoc(unless(isExpansionInSystemHeader()), loc(deducedTemplateSpecializationType()))
                .bind("deduced"),
            this);
    }

    void check(const MatchFinder::MatchResult& result) override
    {
        if (const auto* deduced = result.Nodes.getNodeAs<TypeLoc>("deduced")) {
            if (!deducedStack(*deduced)) {
                return;
            }
            const SourceRange name = nameRange(*deduced, result);  // std::stack s(d);
            if (!inMacro(name)) {
                diag(name.getBegin(), "std::stack becomes lifo::Stack")
                    << FixItHint::CreateReplacement(name, "lifo::Stack");
            }
            return;
        }
        const auto type =
            result.Nodes.getNodeAs<TypeLoc>("type")->getAs<TemplateSpecializationTypeLoc>();
        const auto* stack = stackOf(type.getType());
        if (stack == nullptr || type.getNumArgs() == 0 || inMacro(type.getSourceRange()) ||
            !kindOf(*stack).ported) {
            return;  // lifo-port-macro and lifo-port-no-counterpart say why
        }
        // From the qualifier, where one is written, to the end of the template's name.
        SourceRange name{type.getBeginLoc(), type.getTemplateNameLoc()};
        if (const auto* whole = result.Nodes.getNodeAs<TypeLoc>("whole")) {
            name.setBegin(whole->getBeginLoc());
        } else if (const auto* qualifier =
                       result.Nodes.getNodeAs<NestedNameSpecifierLoc>("qualifier")) {
            name.setBegin(qualifier->getBeginLoc());
        }
        const SourceLocation firstArgument = type.getArgLoc(0).getSourceRange().getBegin();
        const SourceLocation afterFirst =
            Lexer::getLocForEndOfToken(type.getArgLoc(0).getSourceRange().getEnd(), 0,
                                       *result.SourceManager, result.Context->getLangOpts());
        auto warning = diag(name.getBegin(), "std::stack<%0> becomes lifo::Stack<%0>")
                       << textOf(type.getArgLoc(0).getSourceRange(), result);
        warning << FixItHint::CreateReplacement(
            CharSourceRange::getCharRange(name.getBegin(), firstArgument), "lifo::Stack<");
        if (type.getNumArgs() > 1) {
            warning << FixItHint::CreateRemoval(
                CharSourceRange::getCharRange(afterFirst, type.getRAngleLoc()));
        }
    }

private:
    // A deduced std::stack, from its qualifier to its name.
    static SourceRange nameRange(TypeLoc type, const MatchFinder::MatchResult& result)
    {
        SourceLocation begin = type.getBeginLoc();
        for (const DynTypedNode& parent : result.Context->getParents(type)) {
            if (const auto* outer = parent.get<TypeLoc>()) {
                if (outer->getAs<ElaboratedTypeLoc>()) {
                    begin = outer->getBeginLoc();
                }
            }
        }
        return {begin, type.getAs<DeducedTemplateSpecializationTypeLoc>().getTemplateNameLoc()};
    }
};

// --- lifo-port-pop ------------------------------------------------------

// pop() called on a std::stack, and only on one, becomes drop(): through a
// reference, a pointer, a member or the stack's own derived class.
class PopCheck : public ClangTidyCheck {
public:
    using ClangTidyCheck::ClangTidyCheck;

    void registerMatchers(MatchFinder* finder) override
    {
        finder->addMatcher(
            cxxMemberCallExpr(unless(isExpansionInSystemHeader()),
                              callee(cxxMethodDecl(hasName("pop"), ofClass(stdStack()))),
                              callee(memberExpr().bind("member")))
                .bind("call"),
            this);
    }

    void check(const MatchFinder::MatchResult& result) override
    {
        const auto* member = result.Nodes.getNodeAs<MemberExpr>("member");
        const SourceLocation name = member->getMemberLoc();
        if (name.isMacroID()) {
            return;
        }
        diag(name, "a std::stack's pop() discards the top; lifo::Stack's drop() does")
            << FixItHint::CreateReplacement(name, "drop");
    }
};

// --- lifo-port-constructor ----------------------------------------------

// A stack built from a container that lifo::Stack does not take whole (a
// std::deque, or a std::vector with another allocator) is built from its
// iterators, moved ones where the container was moved; and braces that held a
// container or two iterators become parentheses, as braces list elements.
class ConstructorCheck : public ClangTidyCheck {
public:
    using ClangTidyCheck::ClangTidyCheck;

    void registerMatchers(MatchFinder* finder) override
    {
        finder->addMatcher(stackConstruction().bind("construct"), this);
    }

    void check(const MatchFinder::MatchResult& result) override
    {
        const auto* construct = result.Nodes.getNodeAs<CXXConstructExpr>("construct");
        const auto* stack = stackOf(construct->getType());
        if (stack == nullptr || !kindOf(*stack).ported || inMacro(construct->getSourceRange())) {
            return;
        }
        const StackKind kind = kindOf(*stack);
        const unsigned count = construct->getNumArgs();
        const Expr* first = construct->getArg(0)->IgnoreImplicit();
        const bool ofStack = stackOf(first->getType()) != nullptr;
        const bool container = count == 1 && !ofStack;
        const bool iterators = count == 2 && stackOf(construct->getArg(1)->getType()) == nullptr;
        if (!container && !iterators && (count != 1 || !ofStack)) {
            return;  // an allocator: see lifo-port-no-counterpart
        }
        const SourceRange braces = construct->getParenOrBraceRange();
        const bool braced = construct->isListInitialization() && braces.isValid();
        std::optional<FixItHint> fromIterators;
        if (container && !kind.vector) {
            fromIterators = iteratorsOf(first, result);
            if (!fromIterators) {
                return;  // a temporary: lifo-port-no-counterpart
            }
        }
        if (!braced && !fromIterators) {
            return;
        }
        auto warning = diag(construct->getBeginLoc(),
                            fromIterators ? "lifo::Stack takes a %0 by its iterators"
                                          : "braces around a container, two iterators or a "
                                            "stack would list them as elements of a lifo::Stack")
                       << kind.container;
        if (fromIterators) {
            warning << *fromIterators;
        }
        if (braced) {
            warning << FixItHint::CreateReplacement(braces.getBegin(), "(")
                    << FixItHint::CreateReplacement(braces.getEnd(), ")");
        }
    }

private:
    // `c` becomes `c.begin(), c.end()`; `std::move(c)`, the same through
    // std::make_move_iterator. Only for a container named without a call, which
    // can be named twice; a temporary has no such edit.
    static std::optional<FixItHint> iteratorsOf(const Expr* argument,
                                                const MatchFinder::MatchResult& result)
    {
        bool moved = false;
        const Expr* named = argument->IgnoreParenImpCasts();
        if (const auto* call = dyn_cast<CallExpr>(named)) {
            const auto* callee = call->getDirectCallee();
            if (callee == nullptr || !callee->isInStdNamespace() || callee->getName() != "move" ||
                call->getNumArgs() != 1) {
                return std::nullopt;
            }
            moved = true;
            named = call->getArg(0)->IgnoreParenImpCasts();
        }
        for (const Expr* part = named;;) {
            if (isa<DeclRefExpr>(part)) {
                break;
            }
            const auto* member = dyn_cast<MemberExpr>(part);
            if (member == nullptr) {
                return std::nullopt;
            }
            if (member->isImplicitAccess()) {
                break;
            }
            part = member->getBase()->IgnoreParenImpCasts();
        }
        const std::string name = textOf(named->getSourceRange(), result);
        const std::string begin = name + ".begin()";
        const std::string end = name + ".end()";
        return FixItHint::CreateReplacement(
            argument->getSourceRange(),
            moved ? "std::make_move_iterator(" + begin + "), std::make_move_iterator(" + end + ")"
                  : begin + ", " + end);
    }
};

// --- lifo-port-no-counterpart, lifo-port-protected-member, lifo-port-macro --

// What lifo::Stack has no counterpart for: a container but a std::deque<T> or
// std::vector<T> with the standard allocator, an allocator argument, a stack
// built from a temporary container.
class NoCounterpartCheck : public ClangTidyCheck {
public:
    using ClangTidyCheck::ClangTidyCheck;

    void registerMatchers(MatchFinder* finder) override
    {
        finder->addMatcher(stackTypeLoc().bind("type"), this);
        finder->addMatcher(stackConstruction().bind("construct"), this);
    }

    void check(const MatchFinder::MatchResult& result) override
    {
        if (const auto* type = result.Nodes.getNodeAs<TypeLoc>("type")) {
            const auto* stack = stackOf(type->getType());
            if (stack != nullptr && !kindOf(*stack).ported) {
                diag(type->getBeginLoc(),
                     "lifo::Stack keeps its elements in a std::vector<T>; a std::stack on %0 has "
                     "no counterpart")
                    << kindOf(*stack).container;
            }
            return;
        }
        const auto* construct = result.Nodes.getNodeAs<CXXConstructExpr>("construct");
        const auto* stack = stackOf(construct->getType());
        if (stack == nullptr || !kindOf(*stack).ported) {
            return;
        }
        for (const Expr* argument : construct->arguments()) {
            const QualType type = argument->getType().getNonReferenceType();
            const auto* record = type->getAsCXXRecordDecl();
            if (record != nullptr && record->getName().contains_insensitive("alloc")) {
                diag(argument->getBeginLoc(), "lifo::Stack takes no allocator");
                return;
            }
        }
        if (construct->getNumArgs() == 1 && !kindOf(*stack).vector &&
            stackOf(construct->getArg(0)->getType()) == nullptr &&
            construct->getArg(0)->IgnoreImplicit()->isPRValue()) {
            diag(construct->getArg(0)->getBeginLoc(),
                 "lifo::Stack takes a %0 by its iterators, which a temporary does not keep: hold "
                 "it in a variable first")
                << kindOf(*stack).container;
        }
    }
};

// The protected member c of a class derived from std::stack.
class ProtectedMemberCheck : public ClangTidyCheck {
public:
    using ClangTidyCheck::ClangTidyCheck;

    void registerMatchers(MatchFinder* finder) override
    {
        finder->addMatcher(memberExpr(unless(isExpansionInSystemHeader()),
                                      member(fieldDecl(hasName("c"), hasParent(stdStack()))))
                               .bind("member"),
                           this);
    }

    void check(const MatchFinder::MatchResult& result) override
    {
        const auto* member = result.Nodes.getNodeAs<MemberExpr>("member");
        diag(member->getMemberLoc(),
             "lifo::Stack has no protected member c: read the elements through elements(), "
             "bottom first, and change them through the stack's members");
    }
};

// A std::stack, or its pop(), written inside a macro expansion: the macro may
// be used elsewhere for something else, so it is not rewritten.
class MacroCheck : public ClangTidyCheck {
public:
    using ClangTidyCheck::ClangTidyCheck;

    void registerMatchers(MatchFinder* finder) override
    {
        finder->addMatcher(stackTypeLoc().bind("type"), this);
        finder->addMatcher(
            cxxMemberCallExpr(unless(isExpansionInSystemHeader()),
                              callee(cxxMethodDecl(hasName("pop"), ofClass(stdStack()))),
                              callee(memberExpr().bind("member"))),
            this);
    }

    void check(const MatchFinder::MatchResult& result) override
    {
        if (const auto* type = result.Nodes.getNodeAs<TypeLoc>("type")) {
            if (inMacro(type->getSourceRange())) {
                warn(type->getBeginLoc(), "std::stack", result);
            }
        } else if (const auto* member = result.Nodes.getNodeAs<MemberExpr>("member");
                   member->getMemberLoc().isMacroID()) {
            warn(member->getMemberLoc(), "pop()", result);
        }
    }

private:
    void warn(SourceLocation at, llvm::StringRef what, const MatchFinder::MatchResult& result)
    {
        const SourceLocation expansion = result.SourceManager->getExpansionLoc(at);
        if (reported.insert(expansion.getRawEncoding()).second) {
            diag(expansion, "%0 inside a macro expansion is not rewritten: port the macro by hand")
                << what;
        }
    }
    llvm::DenseSet<unsigned> reported;
};

// --- lifo-port-reference ------------------------------------------------

// A reference, pointer or iterator into a stack's storage, from top(),
// emplace() or elements(), used where a push, emplace, push_range, reserve or
// assignment of the same stack may have moved that storage since: valid with
// std::stack's deque, dangling with lifo::Stack's vector. Paths are those of
// the function's control-flow graph, loops included; binding it anew (a
// declaration met again, a pointer assigned) ends a path.
class ReferenceCheck : public ClangTidyCheck {
public:
    using ClangTidyCheck::ClangTidyCheck;

    void registerMatchers(MatchFinder* finder) override
    {
        const auto stack =
            anyOf(stdStack(), classTemplateSpecializationDecl(hasName("::lifo::Stack")));
        const auto into = cxxMemberCallExpr(
            callee(cxxMethodDecl(hasAnyName("top", "emplace", "elements"), ofClass(stack))),
            on(expr().bind("stack")));
        finder->addMatcher(
            varDecl(unless(isExpansionInSystemHeader()), hasLocalStorage(),
                    hasType(qualType(anyOf(referenceType(), pointerType(),
                                           hasCanonicalType(recordType(
                                               hasDeclaration(namedDecl(matchesName("iter")))))))),
                    hasInitializer(expr(anyOf(into, hasDescendant(into)))),
                    hasAncestor(functionDecl(isDefinition(), hasBody(stmt())).bind("function")))
                .bind("variable"),
            this);
    }

    void check(const MatchFinder::MatchResult& result) override
    {
        const auto* variable = result.Nodes.getNodeAs<VarDecl>("variable");
        const auto* function = result.Nodes.getNodeAs<FunctionDecl>("function");
        const ValueDecl* stack = named(result.Nodes.getNodeAs<Expr>("stack"));
        const auto* whole = variable->getType().getNonReferenceType()->getAsCXXRecordDecl();
        if (stack == nullptr || (whole != nullptr && isStd(whole, "vector"))) {
            return;  // the vector that elements() gives lives as long as the stack
        }
        ASTContext& context = *result.Context;
        const auto sameStack =
            expr(ignoringParenImpCasts(anyOf(declRefExpr(to(valueDecl(equalsNode(stack)))),
                                             memberExpr(member(valueDecl(equalsNode(stack)))))));
        const auto grows = stmt(
            anyOf(cxxMemberCallExpr(
                      callee(cxxMethodDecl(hasAnyName("push", "emplace", "push_range", "reserve"))),
                      on(sameStack)),
                  cxxOperatorCallExpr(hasOverloadedOperatorName("="), hasArgument(0, sameStack))));
        llvm::SmallVector<const Stmt*, 4> growths;
        for (const BoundNodes& found :
             match(findAll(stmt(grows).bind("grows")), *function->getBody(), context)) {
            growths.push_back(found.getNodeAs<Stmt>("grows"));
        }
        if (growths.empty()) {
            return;
        }
        llvm::DenseSet<const Stmt*> uses;
        for (const BoundNodes& found :
             match(findAll(declRefExpr(to(varDecl(equalsNode(variable)))).bind("use")),
                   *function->getBody(), context)) {
            uses.insert(found.getNodeAs<Stmt>("use"));
        }
        CFG::BuildOptions options;
        options.setAllAlwaysAdd();
        const std::unique_ptr<CFG> graph =
            CFG::buildCFG(function, function->getBody(), &context, options);
        if (graph == nullptr) {
            return;
        }
        for (const Stmt* growth : growths) {
            for (const Stmt* use : usesAfter(*graph, growth, variable, uses)) {
                if (!reported.insert({use, growth}).second) {
                    continue;
                }
                diag(use->getBeginLoc(),
                     "'%0' refers into '%1', whose storage may move at a push: finish with it "
                     "before the push, or copy the value out")
                    << variable->getName() << stack->getName();
                diag(growth->getBeginLoc(), "'%0' may grow its storage here, moving its elements",
                     DiagnosticIDs::Note)
                    << stack->getName();
            }
        }
    }

private:
    // The variable or member that a stack expression names.
    static const ValueDecl* named(const Expr* expression)
    {
        expression = expression->IgnoreParenImpCasts();
        if (const auto* reference = dyn_cast<DeclRefExpr>(expression)) {
            return reference->getDecl();
        }
        if (const auto* member = dyn_cast<MemberExpr>(expression)) {
            return member->getMemberDecl();
        }
        return nullptr;
    }

    // Whether the element binds variable anew: its declaration, or an assignment to it.
    static bool binds(const Stmt* element, const VarDecl* variable)
    {
        if (const auto* declaration = dyn_cast<DeclStmt>(element)) {
            for (const Decl* declared : declaration->decls()) {
                if (declared == variable) {
                    return true;
                }
            }
        }
        if (const auto* assignment = dyn_cast<BinaryOperator>(element);
            assignment != nullptr && assignment->isAssignmentOp()) {
            const auto* target = dyn_cast<DeclRefExpr>(assignment->getLHS()->IgnoreParenImpCasts());
            return target != nullptr && target->getDecl() == variable;
        }
        return false;
    }

    // Where the graph goes on after statement: its block, and the element after it.
    static llvm::SmallVector<std::pair<const CFGBlock*, unsigned>, 8> after(const CFG& graph,
                                                                            const Stmt* statement)
    {
        llvm::SmallVector<std::pair<const CFGBlock*, unsigned>, 8> places;
        for (const CFGBlock* block : graph) {
            for (unsigned i = 0; i < block->size(); ++i) {
                if (const auto element = (*block)[i].getAs<CFGStmt>();
                    element && element->getStmt() == statement) {
                    places.push_back({block, i + 1});
                }
            }
        }
        return places;
    }

    // The uses reached from growth on some path that does not bind variable anew.
    static llvm::SmallVector<const Stmt*, 2> usesAfter(const CFG& graph, const Stmt* growth,
                                                       const VarDecl* variable,
                                                       const llvm::DenseSet<const Stmt*>& uses)
    {
        llvm::SmallVector<const Stmt*, 2> reached;
        llvm::SmallVector<std::pair<const CFGBlock*, unsigned>, 8> work = after(graph, growth);
        llvm::DenseSet<const CFGBlock*> entered;
        while (!work.empty()) {
            const auto [block, from] = work.pop_back_val();
            bool bound = false;
            for (unsigned i = from; i < block->size() && !bound; ++i) {
                const auto element = (*block)[i].getAs<CFGStmt>();
                if (!element) {
                    continue;
                }
                const Stmt* statement = element->getStmt();
                if (uses.contains(statement) && !llvm::is_contained(reached, statement)) {
                    reached.push_back(statement);
                }
                bound = binds(statement, variable);
            }
            if (bound) {
                continue;
            }
            for (const CFGBlock::AdjacentBlock& next : block->succs()) {
                if (const CFGBlock* successor = next.getReachableBlock();
                    successor != nullptr && entered.insert(successor).second) {
                    work.push_back({successor, 0});
                }
            }
        }
        return reached;
    }

    llvm::DenseSet<std::pair<const Stmt*, const Stmt*>> reported;
};

class Module : public clang::tidy::ClangTidyModule {
public:
    void addCheckFactories(clang::tidy::ClangTidyCheckFactories& factories) override
    {
        factories.registerCheck<IncludeCheck>("lifo-port-include");
        factories.registerCheck<TypeCheck>("lifo-port-type");
        factories.registerCheck<PopCheck>("lifo-port-pop");
        factories.registerCheck<ConstructorCheck>("lifo-port-constructor");
        factories.registerCheck<ReferenceCheck>("lifo-port-reference");
        factories.registerCheck<ProtectedMemberCheck>("lifo-port-protected-member");
        factories.registerCheck<NoCounterpartCheck>("lifo-port-no-counterpart");
        factories.registerCheck<MacroCheck>("lifo-port-macro");
    }
};

}  // namespace
}  // namespace lifo_port

// How clang-tidy finds the module it loads.
static const clang::tidy::ClangTidyModuleRegistry::Add<lifo_port::Module> registration(
    "lifo-port-module", "Ports code written for std::stack to lifo::Stack.");
