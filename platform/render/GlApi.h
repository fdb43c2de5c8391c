/*
 * Declares a table of OpenGL function pointers from one macro list, so that the members and the
 * code that loads them cannot drift apart. The list is expanded once here to declare the members
 * and once in Load to fill them. An object starts with null pointers, so Load has to succeed
 * before a function is called through it. Setting GL_GLES_PROTOTYPES to 0 must come before the GL
 * header is included: it suppresses the ordinary function declarations and leaves the pointer
 * types and constants that the table needs.
 */
#pragma once

// Internal to the GL backend: only its .cpp files include this (it brings in the GL ES 3 headers).
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

namespace engine {

// Takes the name of another macro, X, and applies it to each pair of pointer type and function
// name. Names are written without their gl prefix, which Load puts back: the Clear entry is looked
// up as glClear. To add a function, add one line here and end every line but the last with a
// backslash. The type has to match the function, since Load converts with reinterpret_cast and the
// compiler cannot notice a mismatch. Every entry is mandatory, because a single failed lookup
// makes Load report failure.
#define COIN_GL_FUNCTIONS(X)                                                                                 \
    X(PFNGLGETSTRINGPROC, GetString)                                                                         \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                                                     \
    X(PFNGLGETERRORPROC, GetError)                                                                           \
    X(PFNGLVIEWPORTPROC, Viewport)                                                                           \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                                                       \
    X(PFNGLCLEARPROC, Clear)                                                                                 \
    X(PFNGLCLEARDEPTHFPROC, ClearDepthf)                                                                     \
    X(PFNGLENABLEPROC, Enable)                                                                               \
    X(PFNGLDISABLEPROC, Disable)                                                                             \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                                                         \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                                                         \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                                                         \
    X(PFNGLCULLFACEPROC, CullFace)                                                                           \
    X(PFNGLFRONTFACEPROC, FrontFace)                                                                         \
    X(PFNGLCREATESHADERPROC, CreateShader)                                                                   \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                                                   \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                                                 \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                                                     \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                                           \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                                                   \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                                                 \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                                                   \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                                                     \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                                                   \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                                         \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                                                 \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                                                       \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                                       \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                                                         \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                                                         \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                                                                         \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                                                           \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                                             \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                                             \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                                                       \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                                                       \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                                                       \
    X(PFNGLBUFFERDATAPROC, BufferData)                                                                       \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                                                 \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                                             \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                                     \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)                                                     \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                                                       \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)                                                 \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                                                     \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                                                     \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                                                       \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                                                 \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                                               \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                                                 \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                                                     \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                                                       \
    X(PFNGLFINISHPROC, Finish)

// GL ES 3.0 entry points (also in desktop GL 3.3 core), looked up at run time so the binary does not link
// against a GL library.
struct GlApi {
// Turns an entry into a member, so the Clear line becomes "PFNGLCLEARPROC Clear = nullptr;". The
// semicolon belongs here because the list puts nothing between its entries. Keeping the pointers
// inside a struct also stops short names such as Enable or Finish from spilling into the
// namespace.
#define COIN_GL_MEMBER(type, name) type name = nullptr;
    // Members are declared in list order, which is also the order in which Load looks them up.
    // They are plain pointers, so copying a GlApi copies the table as it stands at that moment,
    // and a copy taken before Load stays null. Nothing checks a pointer at the point of call, so
    // the result of Load is what tells a caller whether the table can be used.
    COIN_GL_FUNCTIONS(COIN_GL_MEMBER)
#undef COIN_GL_MEMBER

    // Returns the name of the first function that is missing, or null when all were found.
    const char* Load(void* (*getProcAddress)(const char*));
};

} // namespace engine
