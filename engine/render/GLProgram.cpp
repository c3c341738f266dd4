/*
 * Compiles and links shader programs and keeps the uniform values to draw with them. The create
 * functions go through link, which fixes the attribute slots and looks up the two uniforms the
 * renderer sets itself. Each setter packs its value into a UniformValue and hands it to store,
 * which finds the location and keeps one entry per location in m_values. The values do not reach
 * GL at that point: applyUniformValues sends a list of them later. A current GL context is needed
 * throughout.
 */
#include "engine/render/GLProgram.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

const char* const TAG = "render";

const char* const STANDARD_VERTEX = R"(#version 100
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_projection * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// The reported length counts the closing zero. A length of 0 still gets one zero byte, so the text
// prints as empty.
std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<size_t>(std::max(length, 1)), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return text;
}

// Gives 0 on failure, after logging. Otherwise the caller has to delete the shader.
GLuint compile(GLenum stage, const std::string& source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        logTagged(LogPriority::Error, TAG, "%s shader does not compile: %s",
                  stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                  infoLog(shader, false).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

const char* GLProgram::standardVertexSource() {
    return STANDARD_VERTEX;
}

GLProgram* GLProgram::createWithSources(const std::string& vertexSource,
                                        const std::string& fragmentSource) {
    auto* program = new GLProgram();
    // A failed link may leave m_handle set; the destructor deletes it along with the object.
    if (!program->link(vertexSource, fragmentSource)) {
        delete program;
        return nullptr;
    }
    // The creating reference is given up here, so callers that keep the program must retain it.
    program->autorelease();
    return program;
}

GLProgram* GLProgram::createWithFragmentSource(const std::string& fragmentSource) {
    return createWithSources(STANDARD_VERTEX, fragmentSource);
}

GLProgram::~GLProgram() {
    if (m_handle)
        glDeleteProgram(m_handle);
}

bool GLProgram::link(const std::string& vertexSource, const std::string& fragmentSource) {
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (!vertex || !fragment) {
        // Either may be 0, which glDeleteShader ignores; the one that did compile is freed.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return false;
    }
    m_handle = glCreateProgram();
    glAttachShader(m_handle, vertex);
    glAttachShader(m_handle, fragment);
    // Bindings take effect at link time, so they come before glLinkProgram. With fixed slots the
    // renderer's attribute arrays fit whichever program is in use.
    glBindAttribLocation(m_handle, ATTRIBUTE_POSITION, "a_position");
    glBindAttribLocation(m_handle, ATTRIBUTE_COLOR, "a_color");
    glBindAttribLocation(m_handle, ATTRIBUTE_TEX_COORD, "a_texCoord");
    glLinkProgram(m_handle);
    // Linked programs keep working after their shaders are flagged for deletion.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(m_handle, GL_LINK_STATUS, &linked);
    if (!linked) {
        logTagged(LogPriority::Error, TAG, "program does not link: %s",
                  infoLog(m_handle, true).c_str());
        return false;
    }
    // The location is -1 when the program does not use the uniform; GL ignores writes to -1.
    m_projectionLocation = glGetUniformLocation(m_handle, "u_projection");
    m_textureLocation = glGetUniformLocation(m_handle, "u_texture");
    return true;
}

GLint GLProgram::getUniformLocation(const std::string& name) {
    auto found = m_locations.find(name);
    if (found != m_locations.end())
        return found->second;
    GLint location = glGetUniformLocation(m_handle, name.c_str());
    if (location < 0)
        logTagged(LogPriority::Warn, TAG, "program has no active uniform \"%s\"", name.c_str());
    // Misses are cached as -1 too, so the warning appears once per name.
    m_locations.emplace(name, location);
    return location;
}

void GLProgram::store(const std::string& name, UniformValue value) {
    value.location = getUniformLocation(name);
    if (value.location < 0)
        return;
    // An entry is replaced whole: setting 0.5 and then 0.8 leaves a single entry with 0.8, and a
    // change of kind takes effect as well. It also keeps its place in the list, which matters
    // because the renderer compares whole lists when it joins runs.
    for (UniformValue& held : m_values) {
        if (held.location == value.location) {
            held = std::move(value);
            return;
        }
    }
    m_values.push_back(std::move(value));
}

void GLProgram::setUniformFloat(const std::string& name, float value) {
    UniformValue uniform;
    uniform.kind = UniformValue::Kind::Float;
    uniform.x = value;
    store(name, std::move(uniform));
}

void GLProgram::setUniformVec2(const std::string& name, float x, float y) {
    UniformValue uniform;
    uniform.kind = UniformValue::Kind::Vec2;
    uniform.x = x;
    uniform.y = y;
    store(name, std::move(uniform));
}

void GLProgram::setUniformInt(const std::string& name, int value) {
    UniformValue uniform;
    uniform.kind = UniformValue::Kind::Int;
    uniform.i = value;
    store(name, std::move(uniform));
}

void GLProgram::setUniformTexture(const std::string& name, Texture2D* texture, int unit) {
    UniformValue uniform;
    uniform.kind = UniformValue::Kind::Texture;
    uniform.i = unit;
    // Retained keeps the texture alive while the value is held here or in a queued copy.
    uniform.texture = Retained<Texture2D>(texture);
    store(name, std::move(uniform));
}

void GLProgram::applyUniformValues(const UniformValues& values) {
    for (const UniformValue& value : values) {
        switch (value.kind) {
            case UniformValue::Kind::Float:
                glUniform1f(value.location, value.x);
                break;
            case UniformValue::Kind::Vec2:
                glUniform2f(value.location, value.x, value.y);
                break;
            case UniformValue::Kind::Int:
                glUniform1i(value.location, value.i);
                break;
            case UniformValue::Kind::Texture:
                // Unit 0 is made active again at once, because GLRenderer::drawQuads binds the
                // quad's own texture without choosing a unit. A null texture leaves the unit with
                // nothing bound.
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(value.i));
                glBindTexture(GL_TEXTURE_2D, value.texture ? value.texture->getName() : 0);
                glActiveTexture(GL_TEXTURE0);
                glUniform1i(value.location, value.i);
                break;
        }
    }
}

}  // namespace engine
